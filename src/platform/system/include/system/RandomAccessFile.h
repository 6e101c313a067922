#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A regular file opened for reading parts of it at given offsets. Anything
// else under the name (a folder, a named pipe, a device) counts as not open,
// and opening never blocks, even on a pipe with no writer.
class RandomAccessFile {
  public:
    explicit RandomAccessFile(const std::string& path);
    ~RandomAccessFile();
    RandomAccessFile(const RandomAccessFile&) = delete;
    RandomAccessFile& operator=(const RandomAccessFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // The file's size when it was opened; 0 when it is not open.
    uint64_t Size() const { return size_; }

    // Exactly `count` bytes from `offset`; nothing when the file is shorter
    // there or cannot be read.
    std::optional<std::string> ReadAt(uint64_t offset, size_t count) const;

  private:
    int fd_ = -1;
    uint64_t size_ = 0;
};
