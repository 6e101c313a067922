/*
 * Turns a window placement into a flat byte record and back, and opens and reads the settings key
 * that holds it. At close the main window encodes its placement and stores it as a binary value;
 * at start it reads the value back and decodes it only when a full record came back.
 */
#include "frame/MainPlacement.h"

#include <algorithm>
#include <vector>

#include "strings/Strings.h"

namespace {

// Stores the word low byte first, so 0x01020304 lands as 04 03 02 01 at offset through offset + 3.
void PutWord(PlacementRecord& record, size_t offset, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) record[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Reverses PutWord; each byte is widened to 32 bits before its shift.
uint32_t GetWord(const PlacementRecord& record, size_t offset) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value |= uint32_t{record[offset + i]} << (8 * i);
    return value;
}

}  // namespace

// Eleven words, four bytes apart from offset 0 to 40; signed coordinates keep their bits through
// the unsigned cast, so a left edge of -8 is stored as 0xFFFFFFF8 and decodes back to -8.
PlacementRecord EncodePlacement(const WindowPlacement& placement) {
    PlacementRecord record{};
    PutWord(record, 0, placement.length);
    PutWord(record, 4, placement.flags);
    PutWord(record, 8, placement.showCmd);
    PutWord(record, 12, static_cast<uint32_t>(placement.minPositionX));
    PutWord(record, 16, static_cast<uint32_t>(placement.minPositionY));
    PutWord(record, 20, static_cast<uint32_t>(placement.maxPositionX));
    PutWord(record, 24, static_cast<uint32_t>(placement.maxPositionY));
    PutWord(record, 28, static_cast<uint32_t>(placement.normalPosition.left));
    PutWord(record, 32, static_cast<uint32_t>(placement.normalPosition.top));
    PutWord(record, 36, static_cast<uint32_t>(placement.normalPosition.right));
    PutWord(record, 40, static_cast<uint32_t>(placement.normalPosition.bottom));
    return record;
}

WindowPlacement DecodePlacement(const PlacementRecord& record) {
    WindowPlacement placement;
    placement.length = GetWord(record, 0);
    placement.flags = GetWord(record, 4);
    placement.showCmd = GetWord(record, 8);
    placement.minPositionX = static_cast<int32_t>(GetWord(record, 12));
    placement.minPositionY = static_cast<int32_t>(GetWord(record, 16));
    placement.maxPositionX = static_cast<int32_t>(GetWord(record, 20));
    placement.maxPositionY = static_cast<int32_t>(GetWord(record, 24));
    placement.normalPosition =
        Rect{static_cast<int32_t>(GetWord(record, 28)), static_cast<int32_t>(GetWord(record, 32)),
             static_cast<int32_t>(GetWord(record, 36)), static_cast<int32_t>(GetWord(record, 40))};
    return placement;
}

// Null when the path is null or every attempt fails; creating is tried only after both opens have
// failed.
std::unique_ptr<RegistryKey> OpenOrCreateKey(RegistryRoot root, const char* path) {
    if (path == nullptr) return nullptr;
    if (auto key = RegistryKey::Open(root, path, registry_access::kReadWrite)) return key;
    // A key that can only be written still takes the placement at close.
    if (auto key = RegistryKey::Open(root, path, registry_access::kSetValue)) return key;
    return RegistryKey::Create(root, path, registry_access::kReadWrite);
}

// Returns the bytes copied, or 0 for a null key or for a value that is missing, not binary or
// larger than the buffer; bytes past a shorter value keep what the buffer held, so the caller must
// check the count.
size_t ReadMainPlacement(const RegistryKey* key, PlacementRecord& buffer) {
    if (key == nullptr) return 0;
    std::optional<RegistryValueInfo> info = key->QueryValueInfo(strings::kPlacementValue);
    if (!info.has_value() || info->type != kRegBinary || info->size > buffer.size()) return 0;
    std::optional<std::vector<uint8_t>> data = key->QueryValue(strings::kPlacementValue);
    // The value may have changed since it was measured (another copy of the
    // program wrote it): it is measured again.
    if (!data.has_value() || data->size() > buffer.size()) return 0;
    std::copy(data->begin(), data->end(), buffer.begin());
    return data->size();
}
