#pragma once

#include <optional>
#include <string>
#include <string_view>

// The line that marks a desktop entry as one the program wrote for a single
// user, beside or instead of an installed one.
constexpr std::string_view kPerUserMark = "X-Panelvue-Per-User=true";

// The desktop entry that starts `programPath` on one comic archive, with the
// per-user mark. Nothing when the path cannot be written into an entry (not
// UTF-8, or holding a NUL byte).
std::optional<std::string> DesktopEntryText(const std::string& programPath);

// True when `entry` holds the per-user mark on a line of its own.
bool HasPerUserMark(std::string_view entry);
