/*
 * Keeps a saved window rectangle whenever some monitor shows a usable part of it; otherwise it
 * resizes the rectangle to fit and centres it on the primary screen's work area.
 */
#include "frame/ReachableRect.h"

#include <algorithm>

namespace {

// Each side must overlap by kUsableOverlap, or by the window's whole side when that side is
// shorter.
bool ShowsUsablePart(const Rect& window, const Rect& screen) {
    Rect shared = window.Intersected(screen);
    return shared.Width() >= std::min(kUsableOverlap, window.Width()) &&
           shared.Height() >= std::min(kUsableOverlap, window.Height()) && !shared.IsEmpty();
}

const MonitorInfo& PrimaryOf(const std::vector<MonitorInfo>& monitors) {
    for (const MonitorInfo& monitor : monitors)
        if (monitor.primary) return monitor;
    return monitors.front();
}

// The side's length, at least a usable part and at most the screen's.
int FittedLength(int stored, int available) {
    return std::min(std::max(stored, kUsableOverlap), available);
}

}  // namespace

Rect ReachableRect(const Rect& stored, const std::vector<MonitorInfo>& monitors) {
    if (monitors.empty()) return stored;
    for (const MonitorInfo& monitor : monitors)
        if (ShowsUsablePart(stored, monitor.bounds)) return stored;
    const MonitorInfo& primary = PrimaryOf(monitors);
    Rect area = primary.workArea.IsEmpty() ? primary.bounds : primary.workArea;
    int width = FittedLength(stored.Width(), area.Width());
    int height = FittedLength(stored.Height(), area.Height());
    // In an area 1920 wide at left 0, a stored width of 2500 becomes 1920 at left 0; a width of
    // 800 sits at left 560.
    int left = area.left + (area.Width() - width) / 2;
    int top = area.top + (area.Height() - height) / 2;
    return Rect{left, top, left + width, top + height};
}
