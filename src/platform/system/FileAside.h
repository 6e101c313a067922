#pragma once

#include <string>

// Moves a file the program cannot understand out of the way, keeping it for
// the user: `name` becomes "<name>.unreadable-YYYYMMDD-HHMMSS" (local time),
// with -1, -2... added when that name is taken. An existing file is never
// replaced. False when the file could not be moved; it is then where it was.
bool SetFileAside(int folderFd, const std::string& name);
