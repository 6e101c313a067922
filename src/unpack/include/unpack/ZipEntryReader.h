#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "unpack/ZipEntry.h"

class RandomAccessFile;

// The unpacked bytes of one entry, read straight from the archive into
// memory. Nothing for an entry this reader will not unpack: encrypted, a
// method other than stored or deflated, declared larger than `maxBytes`,
// packed more than a bomb would be (a hundredfold), or whose data is
// damaged, cut off, longer or shorter than declared, or fails its checksum.
// Never holds more than the declared size, whatever the data inflates to.
std::optional<std::string> ReadZipEntry(const RandomAccessFile& archive, const ZipEntry& entry,
                                        uint64_t maxBytes);
