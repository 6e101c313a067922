#pragma once

#include <cstddef>

#include "system/FileContent.h"

// What the file `name` in an open folder holds, read with a bound so that a
// stray huge file is never taken into memory, as ReadFileContent reads a
// path. Only a regular file is read: a link, a folder, a pipe or a device
// under the file's name counts as unreadable. A missing name is absent.
FileContent ReadFileContentAt(int folderFd, const char* name, size_t maxBytes);
