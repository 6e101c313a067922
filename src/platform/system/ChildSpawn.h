#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Starts the program with these arguments (the first is the program's own
// path) in a session of its own (so no terminal), with the given standard
// streams, default signal handling and an empty signal mask. -1 when it could
// not be started, exec included.
pid_t SpawnChild(std::vector<std::string> arguments, int input, int output);
