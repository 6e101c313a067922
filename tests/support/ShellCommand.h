#pragma once

#include <string>

// Runs a shell command; returns its exit status, -1 when it did not exit.
int RunShell(const std::string& command);

// Quotes a path for the shell, so that no character of it is interpreted.
std::string ShellQuote(const std::string& text);
