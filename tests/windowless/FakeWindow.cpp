/*
 * Implements the toolkit-free scroll window: each bar call is first recorded as text when
 * `recording` is on, then applied to `bars` through ClampedScrollInfo. Showing or hiding a bar, or
 * resizing, goes through ClientChanged, which resizes the surface to the new client area and fires
 * onSize.
 */
#include "windowless/FakeWindow.h"

#include <algorithm>

namespace {
const char* Name(ScrollBarId bar) {
    return bar == SB_VERT ? "V" : "H";
}
}  // namespace

FakeWindow::FakeWindow(int width, int height) : width_(width), height_(height) {
    Rect client = GetClientRect();
    surface_.Resize(client.Width(), client.Height());
}

Rect FakeWindow::GetClientRect() const {
    // A shown bar takes kBarThickness from its side, floored at zero: a 10-wide window with the
    // vertical bar shown gives width 0, not -7.
    return Rect{0, 0, std::max(0, width_ - (shown[SB_VERT] ? kBarThickness : 0)),
                std::max(0, height_ - (shown[SB_HORZ] ? kBarThickness : 0))};
}

void FakeWindow::ShowScrollBar(ScrollBarId bar, bool show) {
    // Recorded before the no-change return, so repeated show calls still appear in `calls`.
    if (recording) calls.push_back(std::string("show ") + Name(bar) + (show ? " 1" : " 0"));
    if (shown[bar] == show) return;
    shown[bar] = show;
    ClientChanged();
}

void FakeWindow::SetScrollInfo(ScrollBarId bar, const ScrollInfo& info) {
    if (recording) {
        calls.push_back(std::string("info ") + Name(bar) + " " + std::to_string(info.min) + " " +
                        std::to_string(info.max) + " " + std::to_string(info.page) + " " +
                        std::to_string(info.pos));
    }
    bars[bar] = ClampedScrollInfo(info);
}

void FakeWindow::SetScrollRange(ScrollBarId bar, int min, int max) {
    if (recording) {
        calls.push_back(std::string("range ") + Name(bar) + " " + std::to_string(min) + " " +
                        std::to_string(max));
    }
    // Starts from the bar's current state so page and pos are kept, then clamps again since the
    // new range may leave pos outside it.
    ScrollInfo info = bars[bar];
    info.min = min;
    info.max = max;
    bars[bar] = ClampedScrollInfo(info);
}

void FakeWindow::SetScrollPos(ScrollBarId bar, int pos) {
    if (recording) calls.push_back(std::string("pos ") + Name(bar) + " " + std::to_string(pos));
    ScrollInfo info = bars[bar];
    info.pos = pos;
    bars[bar] = ClampedScrollInfo(info);
}

void FakeWindow::FlushSurface(const Rect& changed) {
    if (recording) flushes.push_back(changed);
}

void FakeWindow::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    // No equality check here, so onSize fires on every Resize, even to the same size.
    ClientChanged();
}

void FakeWindow::ClientChanged() {
    Rect client = GetClientRect();
    surface_.Resize(client.Width(), client.Height());
    if (onSize) onSize(client.Width(), client.Height());
}
