#pragma once

#include <string>

// Writes any bytes to a file, replacing what it held; throws when it cannot.
void WriteFileBytes(const std::string& path, const std::string& bytes);
// A file's bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);
