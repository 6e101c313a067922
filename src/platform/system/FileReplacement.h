#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

// Replacing a file whole, so that anyone reading it, and the disk after a
// crash, sees the old content or the new and never a part of either. The
// caller holds the folder's lock: only lock holders make temporary files,
// which is what lets the next holder delete a killed writer's leftovers.
namespace file_replacement {

// Writes `bytes` to a new temporary file beside `name` (mode `permissions`),
// flushes it to disk and renames it over `name`. On any failure the temporary
// file is removed, `name` keeps its old content and the answer is false.
bool Replace(int folderFd, const std::string& name, std::string_view bytes, mode_t permissions);

// Deletes the temporary files a writer killed before its rename left behind.
void RemoveLeftovers(int folderFd, const std::string& name);

}  // namespace file_replacement
