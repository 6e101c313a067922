#pragma once

#include <string>

// Only names ending in exactly the comics' extension (strings::kComicExtension,
// ".cbz") are comics; the test looks at the file name alone, so a folder with
// a dot in its name does not count.
bool HasComicExtension(const std::string& path);
