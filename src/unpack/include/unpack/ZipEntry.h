#pragma once

#include <cstdint>
#include <string>

// One entry of a zip archive's central directory.
struct ZipEntry {
    static constexpr uint16_t kStored = 0;
    static constexpr uint16_t kDeflated = 8;

    // As the archive stores it: "chapter 1/page01.jpg", "chapter 1/".
    std::string name;
    uint16_t flags = 0;
    uint16_t method = 0;
    uint32_t crc32 = 0;
    uint64_t packedSize = 0;
    uint64_t unpackedSize = 0;
    // Where the entry's local header lies in the file, corrected for any data
    // put before the archive.
    uint64_t localHeaderAt = 0;
    // Made on a Unix system with the mode of a symbolic link.
    bool isLink = false;

    bool IsEncrypted() const { return (flags & 0x0001) != 0; }
    bool IsFolder() const { return !name.empty() && name.back() == '/'; }
};
