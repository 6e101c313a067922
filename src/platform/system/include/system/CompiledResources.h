#pragma once

#include <optional>
#include <string>

// The bytes of a file compiled into the program (its artwork), by its
// resource path (":/panelvue/..."); nothing when there is no such resource.
std::optional<std::string> ReadCompiledResource(const std::string& path);
