#pragma once

#include <cstdint>
#include <string>

// Writes `folder`/comic.cbz: one page that unpacks to `size` bytes of zeros,
// deflated by 7-Zip, so the archive is about a thousandth of that. The zeros
// are a sparse file while it is packed, so making the comic costs no disk.
// Returns the comic's path; throws when 7-Zip cannot make it.
std::string WriteBombComic(const std::string& folder, uint64_t size);
