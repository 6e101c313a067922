#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/FileSystem.h"

// How much one extraction may write, decided before the extractor starts and
// watched while it runs, so that an oversized or hostile archive never fills
// the user's disk. A reserve of the file system is always left free: a
// twentieth of it, at most 1 GiB.
class UnpackSpaceBudget {
  public:
    // Plans the extraction of `archive` into `workFolder`, which exists.
    UnpackSpaceBudget(const std::string& archive, const std::string& workFolder);

    // Why the archive must not be unpacked at all; empty when it may be: it
    // declares more than the free space above the reserve, or a hundred times
    // more than its own size (a decompression bomb).
    const std::string& Refusal() const { return refusal_; }

    // While the extractor runs: true once the free space has fallen to half
    // the reserve, or more has been written than the archive declared (with
    // room for the file system's own overhead). An archive that is no zip
    // declares nothing; it may then write a hundred times its own size.
    bool Overrun() const;

  private:
    std::string workFolder_;
    std::optional<DiskSpace> start_;
    uint64_t reserve_ = 0;
    uint64_t allowance_ = 0;
    std::string refusal_;
};
