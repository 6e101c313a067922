#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "unpack/ZipEntry.h"

class RandomAccessFile;

// A zip archive's central directory as read from the file, found from its end
// records (zip64 included).
struct ZipCentralDirectory {
    std::string bytes;
    uint64_t entries = 0;
    // How far the archive's own offsets are off in the file: data put before
    // the archive (a self-extracting stub) moves everything by its length.
    int64_t shift = 0;
};

// A directory this large describes millions of entries; reading it would
// cost more than it is worth, so such an archive counts as unknown.
constexpr uint64_t kMaxZipDirectoryBytes = uint64_t{64} << 20;

// Nothing when the file is no zip archive this reader understands: another
// format, a damaged or cut-off end, a split archive, or a directory of more
// than `maxEntries` entries or `maxBytes` bytes, refused from the end
// records before the directory is read.
std::optional<ZipCentralDirectory> ReadCentralDirectory(const RandomAccessFile& archive,
                                                        uint64_t maxEntries = UINT64_MAX,
                                                        uint64_t maxBytes = kMaxZipDirectoryBytes);

// Calls `visit` for each of the directory's `entries` entries in order, its
// local header offset as the archive records it, until `visit` answers false.
// False when the directory is damaged or ends early, or `visit` stopped.
bool WalkCentralDirectory(std::string_view directory, uint64_t entries,
                          const std::function<bool(const ZipEntry&)>& visit);
