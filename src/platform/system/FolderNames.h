#pragma once

#include <string>
#include <vector>

// The names in an open folder, without "." and "..", in no particular order.
// Takes over `folderFd` and closes it; empty when the folder cannot be read.
std::vector<std::string> NamesIn(int folderFd);
