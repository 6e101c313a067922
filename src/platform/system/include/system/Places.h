#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The per-user application-data folder: $XDG_DATA_HOME when it is an absolute
// path, otherwise $HOME/.local/share. No trailing slash. May not exist yet.
std::string UserDataFolder();

// The per-user settings folder: $XDG_CONFIG_HOME when it is an absolute path,
// otherwise $HOME/.config. No trailing slash; empty when there is no home at
// all. May not exist yet.
std::string UserConfigFolder();

// The full path of the running executable, links resolved; empty when the
// system cannot tell.
std::string ExecutablePath();

// The folder of the running executable, without a trailing slash.
std::string ExecutableFolder();

// The system-wide data folders the desktop searches after the user's own
// ($XDG_DATA_DIRS, by default /usr/local/share and /usr/share), in order,
// without trailing slashes.
std::vector<std::string> SharedDataFolders();

// The executable file `name` in the folders of $PATH; empty when there is none.
std::string FindProgramOnPath(const std::string& name);

// Milliseconds since the system started, wrapped to a signed 32-bit number.
int32_t TickCount();

// The low 32 bits of a millisecond count, read as a signed number.
int32_t WrapTickCount(uint64_t milliseconds);
