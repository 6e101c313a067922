/*
 * Totals a zip archive's entries and declared unpacked bytes. ReadZipTotals finds the directory
 * with the default limits, and SumCentralDirectory walks it; any damage gives nothing rather than
 * partial totals.
 */
#include "unpack/ZipDirectory.h"

#include <limits>

#include "ZipCentralDirectory.h"
#include "system/RandomAccessFile.h"

namespace {

// Clamps at the maximum so that huge declared sizes cannot wrap around: max - 10 plus 20 gives
// max.
uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max()
                                                        : a + b;
}

}  // namespace

std::optional<ZipTotals> SumCentralDirectory(std::string_view directory, uint64_t entries) {
    ZipTotals totals;
    const bool whole = WalkCentralDirectory(directory, entries, [&](const ZipEntry& entry) {
        totals.unpackedBytes = SaturatingAdd(totals.unpackedBytes, entry.unpackedSize);
        ++totals.entries;
        return true;
    });
    if (!whole) return std::nullopt;
    return totals;
}

std::optional<ZipTotals> ReadZipTotals(const RandomAccessFile& archive) {
    std::optional<ZipCentralDirectory> directory = ReadCentralDirectory(archive);
    if (!directory) return std::nullopt;
    return SumCentralDirectory(directory->bytes, directory->entries);
}
