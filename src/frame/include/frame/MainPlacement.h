#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "framework/WindowPlacement.h"
#include "system/RegistryKey.h"

// The main window's placement as it is kept between runs: the value MAIN_WP
// under the maker's key, a 44-byte little-endian record.
constexpr size_t kPlacementRecordSize = 44;
using PlacementRecord = std::array<uint8_t, kPlacementRecordSize>;

PlacementRecord EncodePlacement(const WindowPlacement& placement);
WindowPlacement DecodePlacement(const PlacementRecord& record);

// Opens the key for reading and writing, else for setting values only, else
// creates it; null when none of the three works or the path is null.
std::unique_ptr<RegistryKey> OpenOrCreateKey(RegistryRoot root, const char* path);

// Reads MAIN_WP into `buffer`: the number of bytes read, or 0 when the key is
// null, the value is absent, not binary or longer than the buffer.
size_t ReadMainPlacement(const RegistryKey* key, PlacementRecord& buffer);
