#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class RandomAccessFile;

// What a zip archive's central directory says it holds.
struct ZipTotals {
    uint64_t entries = 0;
    // The sum of the entries' unpacked sizes as declared, saturating.
    uint64_t unpackedBytes = 0;
};

// Reads the totals from the archive's end record and central directory
// (zip64 included). Nothing when the file is no zip archive this reader
// understands (another format, a damaged or cut-off end, a split archive, or
// a directory larger than it is willing to read). Only the directory is read,
// never the entries' data.
std::optional<ZipTotals> ReadZipTotals(const RandomAccessFile& archive);

// The same for the central directory's bytes alone, as read from the archive.
std::optional<ZipTotals> SumCentralDirectory(std::string_view directory, uint64_t entries);
