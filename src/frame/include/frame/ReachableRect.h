#pragma once

#include <vector>

#include "framework/Monitors.h"
#include "graphics/Geometry.h"

// How much of a window must lie on a screen, across and down, for the user
// to see it and take hold of it.
constexpr int kUsableOverlap = 64;

// A window rectangle from an earlier run, as it should be placed now. When
// it shows a usable part on one of today's screens it stays as it is (a
// window half off the screen edge is the user's choice). Otherwise (a screen
// was unplugged or is smaller now) it keeps its size, shrunk to the primary
// screen's free area where larger, and is centred on that screen.
Rect ReachableRect(const Rect& stored, const std::vector<MonitorInfo>& monitors);
