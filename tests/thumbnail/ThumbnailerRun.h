#pragma once

#include <string>
#include <vector>

// One run of the built thumbnailer as a file manager makes it.
struct ThumbnailerRun {
    // The exit status; -1 when it was ended by a signal or did not end in time.
    int status = -1;
    bool timedOut = false;
    // The run's peak resident memory, in KiB.
    long peakKib = 0;
};

// Runs the thumbnailer with `arguments`, its standard error dropped, and ends
// it by force when it runs longer than `seconds`: a hang, as a run that
// takes a second even on a machine ten times slower than ours has long ended.
ThumbnailerRun RunThumbnailer(const std::vector<std::string>& arguments, int seconds = 60);

// The thumbnailer's path in the build folder.
const char* ThumbnailerPath();
