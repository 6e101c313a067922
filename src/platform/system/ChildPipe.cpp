#include "system/ChildPipe.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

// Keeps a new descriptor clear of 0, 1 and 2: when the program runs with a
// standard stream closed, a pipe end could land there and be mistaken for the
// child's own stream when the child's streams are set up.
bool MoveAboveStandardStreams(int& fd) {
    if (fd > STDERR_FILENO) return true;
    int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(fd);
    fd = moved;
    return fd >= 0;
}

}  // namespace

void CloseQuietly(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

bool MakePipe(int ends[2]) {
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    if (MoveAboveStandardStreams(ends[0]) && MoveAboveStandardStreams(ends[1])) return true;
    CloseQuietly(ends[0]);
    CloseQuietly(ends[1]);
    return false;
}
