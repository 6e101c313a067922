#pragma once

// How an extraction ended.
enum class ExtractionOutcome {
    NotStarted,  // the extractor could not be started
    Refused,     // not started: the archive is a decompression bomb
    NoRoom,      // not started: what the archive declares does not fit on the disk
    Complete,    // the extractor reported success (warnings included)
    Failed,      // it reported an error, or was stopped for writing too much:
                 // what it wrote may be only part of the book
};
