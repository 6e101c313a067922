#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

// An open folder, closed when the object goes. Names below it are reached
// through it, so that the folder being renamed meanwhile cannot send a read
// or a write elsewhere.
class OpenFolder {
  public:
    explicit OpenFolder(const std::string& folder)
        : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), error_(errno) {}
    ~OpenFolder() {
        if (fd_ >= 0) close(fd_);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    int Fd() const { return fd_; }
    // Why the folder could not be opened (errno), when it could not.
    int Error() const { return error_; }

  private:
    int fd_;
    int error_;
};
