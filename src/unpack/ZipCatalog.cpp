#include "unpack/ZipCatalog.h"

#include <limits>

#include "ZipCentralDirectory.h"
#include "system/RandomAccessFile.h"

std::optional<std::vector<ZipEntry>> ReadZipCatalog(const RandomAccessFile& archive,
                                                    size_t maxEntries) {
    // An entry's record is 46 bytes and its name; an honest archive's names
    // are far shorter than this average, which keeps the directory, and the
    // names copied from it, in proportion to the entries asked for.
    constexpr uint64_t kBytesPerEntry = 1024;
    std::optional<ZipCentralDirectory> directory =
        ReadCentralDirectory(archive, maxEntries, maxEntries * kBytesPerEntry);
    if (!directory) return std::nullopt;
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
