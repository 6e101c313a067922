#pragma once

// Inside the platform layer only: the printer a print job keeps.

#include <QPrinter>

#include "framework/PrintInfo.h"

// High resolution: a page is drawn at the printer's own resolution, not at
// the screen's.
struct PrintInfo::Printer {
    QPrinter device{QPrinter::HighResolution};
};
