/*
 * Writes a disk shortage as the user's message, in megabytes of a million bytes.
 */
#include "view/DiskRoomText.h"

#include <cstdio>

#include "strings/Strings.h"

namespace {

constexpr unsigned long long kMegabyte = 1000000;

}  // namespace

std::string NotEnoughDiskSpaceText(const DiskRoom& room) {
    // Needed rounds up and free rounds down: 1,500,001 needed bytes show as 2.
    const unsigned long long needed =
        room.neededBytes / kMegabyte + (room.neededBytes % kMegabyte != 0 ? 1 : 0);
    const unsigned long long free = room.freeBytes / kMegabyte;
    char text[256];
    std::snprintf(text, sizeof text, strings::kNotEnoughDiskSpaceFormat, needed, free);
    return text;
}
