#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "unpack/ZipEntry.h"

class RandomAccessFile;

// Every entry of a zip archive's central directory, in the directory's
// order. Nothing when the file is no zip archive this reader understands
// (see ReadZipTotals), or when it holds more than `maxEntries` entries or a
// directory larger than 1 KiB for each: a comic has hundreds of pages, and a
// directory of millions would only cost memory. Only the end records and the
// directory are read.
std::optional<std::vector<ZipEntry>> ReadZipCatalog(const RandomAccessFile& archive,
                                                    size_t maxEntries);
