#pragma once

#include "unpack/DiskRoom.h"
#include "unpack/ExtractionOutcome.h"

// How an extraction ended, with what the user is told about it.
struct ExtractionReport {
    ExtractionOutcome outcome = ExtractionOutcome::NotStarted;
    // For NoRoom: how much free space the comic needs, and how much there is.
    DiskRoom room;
};
