#pragma once

#include <cstdint>

// The free disk space an unpacking needs (what it writes, and the reserve it
// always leaves free) against the free space there is.
struct DiskRoom {
    uint64_t neededBytes = 0;
    uint64_t freeBytes = 0;
};
