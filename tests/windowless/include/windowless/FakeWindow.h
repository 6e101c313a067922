#pragma once

#include <functional>
#include <string>
#include <vector>

#include "graphics/RetainedSurface.h"
#include "graphics/ScrollWindow.h"

// A window for the display engine without any toolkit, for the engine tests
// and the engine benchmarks: a fixed outer size, bars of a fixed thickness
// that take their room from the client area, a real retained surface, and a
// record of every bar call and flush. Showing or hiding a bar delivers the
// size notification synchronously, as the real view does.
class FakeWindow : public ScrollWindow {
  public:
    static constexpr int kBarThickness = 17;

    FakeWindow(int width, int height);

    Rect GetClientRect() const override;
    void ShowScrollBar(ScrollBarId bar, bool show) override;
    void SetScrollInfo(ScrollBarId bar, const ScrollInfo& info) override;
    void SetScrollRange(ScrollBarId bar, int min, int max) override;
    void SetScrollPos(ScrollBarId bar, int pos) override;
    RetainedSurface& Surface() override { return surface_; }
    void FlushSurface(const Rect& changed) override;

    // Changes the outer size, as the user resizing the window would.
    void Resize(int width, int height);

    bool shown[2] = {false, false};
    // What each bar shows: what it was asked for, clamped as the real view
    // clamps it (ClampedScrollInfo), so what its GetScrollInfo would report.
    ScrollInfo bars[2];
    // Whether bar calls and flushes are written to `calls` and `flushes`. A
    // benchmark turns it off, so that no string is built in a timed loop and
    // the record does not grow while memory is measured.
    bool recording = true;
    std::vector<std::string> calls;  // as asked, e.g. "info V 0 6000 600 0", "show V 1"
    std::vector<Rect> flushes;
    std::function<void(int width, int height)> onSize;  // the size notification

  private:
    void ClientChanged();

    int width_;
    int height_;
    RetainedSurface surface_;
};
