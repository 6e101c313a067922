/*
 * Construction releases freed memory, restarts the peak and records the resident baseline that
 * Growth subtracts from the peak.
 */
#include "support/ResidentPeak.h"

#include "windowless/ProcessMemory.h"

ResidentPeak::ResidentPeak() {
    ProcessMemory::ReleaseFreed();
    started_ = ProcessMemory::ResetPeak();
    baseline_ = ProcessMemory::Resident();
}

int64_t ResidentPeak::Growth() const {
    return ProcessMemory::PeakResident() - baseline_;
}
