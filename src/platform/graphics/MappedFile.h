#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A regular file mapped read-only into memory, unmapped when the object goes
// away. Nothing is read until a byte is touched, and then only the pages
// around it: a page followed by gigabytes of anything costs no more memory
// than the page. Anything else (missing, empty, a folder, a device, a pipe)
// maps as no bytes.
class MappedFile {
  public:
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view Bytes() const { return {static_cast<const char*>(start_), size_}; }

  private:
    void* start_ = nullptr;
    size_t size_ = 0;
};
