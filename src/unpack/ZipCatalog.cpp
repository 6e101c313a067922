#include "unpack/ZipCatalog.h"

#include <limits>

#include "ZipCentralDirectory.h"
#include "system/RandomAccessFile.h"

std::optional<std::vector<ZipEntry>> ReadZipCatalog(const RandomAccessFile& archive,
                                                    size_t maxEntries) {
    std::optional<ZipCentralDirectory> directory = ReadCentralDirectory(archive);
    if (!directory || directory->entries > maxEntries) return std::nullopt;
    std::vector<ZipEntry> entries;
    entries.reserve(directory->entries);
    const bool whole =
        WalkCentralDirectory(directory->bytes, directory->entries, [&](const ZipEntry& entry) {
            ZipEntry placed = entry;
            // An offset the shift would carry outside the file points at no
            // header; reading there simply fails later.
            const uint64_t shifted = entry.localHeaderAt + static_cast<uint64_t>(directory->shift);
            placed.localHeaderAt =
                shifted <= archive.Size() ? shifted : std::numeric_limits<uint64_t>::max();
            entries.push_back(std::move(placed));
            return true;
        });
    if (!whole) return std::nullopt;
    return entries;
}
