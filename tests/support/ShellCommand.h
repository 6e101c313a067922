#pragma once

#include <string>

#include "support/CommandOutput.h"

// Runs a shell command; returns its exit status, -1 when it did not exit.
int RunShell(const std::string& command);

// Runs a shell command for what it writes to standard output; its standard
// error goes where this program's goes, unless the command sends it elsewhere.
CommandRun ShellOutput(const std::string& command);

// Quotes a path for the shell, so that no character of it is interpreted.
std::string ShellQuote(const std::string& text);
