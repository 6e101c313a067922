#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "system/FileSystem.h"
#include "unpack/DiskRoom.h"

// How much one extraction may write, decided before the extractor starts and
// watched while it runs, so that an oversized or hostile archive never fills
// the user's disk. A reserve of the file system is always left free: a
// twentieth of it, at most 1 GiB.
class UnpackSpaceBudget {
  public:
    // Plans the extraction of `archive` into `workFolder`, which exists.
    UnpackSpaceBudget(const std::string& archive, const std::string& workFolder);

    // Why the archive must not be unpacked at all; empty when it may be: it
    // declares a hundred times more than its own size (a decompression
    // bomb), or more than the free space above the reserve.
    const std::string& Refusal() const { return refusal_; }

    // When the archive is refused because it does not fit (and is no bomb):
    // the free space it needs, reserve included, and the free space there is.
    const std::optional<DiskRoom>& Shortage() const { return shortage_; }

    // While the extractor runs: true once the work folder holds more than the
    // archive declared (with room for the file system's own overhead), or
    // the disk's free space has fallen to half the reserve, whoever wrote it.
    // What other programs write elsewhere on the disk counts for nothing
    // else. An archive that is no zip declares nothing; its folder may then
    // grow to a hundred times the archive's size.
    bool Overrun() const;

  private:
    std::string workFolder_;
    std::optional<DiskSpace> start_;
    uint64_t reserve_ = 0;
    uint64_t allowance_ = 0;
    std::string refusal_;
    std::optional<DiskRoom> shortage_;
};
