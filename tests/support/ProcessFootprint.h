#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What this test process holds while a case runs: its peak of resident
// memory, and its children.

// Starts a new peak: the kernel forgets the highest resident size so far.
void ResetPeakMemory();

// The highest resident size since the last reset (or the start), in bytes.
uint64_t PeakMemoryBytes();

// The ids of the processes whose parent is this process.
std::vector<int> ChildProcesses();

// The ids of the processes whose command line names `text` anywhere.
std::vector<int> ProcessesNaming(const std::string& text);
