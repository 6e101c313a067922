#pragma once

#include <string>
#include <string_view>

// Writes `bytes` into the file at `path` itself, made with `permissions` when
// there is none: a client that made the file and holds it open (tumbler
// reads a thumbnail through the descriptor it made the file with) must find
// them there, which a new file renamed over the name would hide from it.
// Clients read the file only once the writer has ended. Anything but a
// regular file at `path` is left as it is and fails the write; a write that
// fails part way leaves no file.
bool WriteWholeFile(const std::string& path, std::string_view bytes, unsigned permissions);
