#pragma once

#include <vector>

#include "graphics/Geometry.h"

// One screen of the desktop, in screen coordinates: the whole of it, and the
// part that panels and docks leave free for windows.
struct MonitorInfo {
    Rect bounds;
    Rect workArea;
    bool primary = false;
};

// The screens connected now; the primary one first.
std::vector<MonitorInfo> Monitors();
