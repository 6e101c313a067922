#pragma once

// The pipes between the program and a hidden child, and the closing of their
// ends.

// Makes a pipe whose ends are close-on-exec and clear of the standard
// streams; false (nothing left open) when it could not be made.
bool MakePipe(int ends[2]);

// Closes `fd` when it is open and marks it closed (-1).
void CloseQuietly(int& fd);
