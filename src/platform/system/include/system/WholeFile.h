#pragma once

#include <string>
#include <string_view>

// Writes a new file that others pick up as soon as it has its name (a
// thumbnail its client reads, say): `bytes` go to a temporary file beside
// `path`, which is renamed to `path` once whole, so that the name never
// holds part of a file. Not flushed to disk: a crash loses what can be made
// again. On failure nothing is left and whatever `path` held stays.
bool WriteWholeFile(const std::string& path, std::string_view bytes, unsigned permissions);
