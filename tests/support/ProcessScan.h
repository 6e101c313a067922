#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// The processes (this one aside) whose command line or working folder names
// `folder`: what a run in that folder may have left behind. Ended processes
// waiting to be reaped name nothing any more and are not counted.
std::vector<pid_t> ProcessesNaming(const std::string& folder);

// Waits, a minute at most, until no process names `folder`; true once none does.
bool WaitUntilNoProcessNames(const std::string& folder);

// Each process as the system lists it, for a failure's message: its id,
// name, state, parent and command line ("ended" once it is gone).
std::string DescribeProcesses(const std::vector<pid_t>& processes);

// The processes whose parent is this one.
std::vector<pid_t> ChildProcesses();
