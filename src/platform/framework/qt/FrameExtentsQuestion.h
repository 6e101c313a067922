#pragma once

// Inside the platform layer only: the window manager's frame around the
// program's top-level windows, learnt before one is first shown.

#include <QMargins>
#include <cstdint>
#include <optional>

struct xcb_connection_t;

// Asks the window manager, through the desktop's frame-extents request, what
// frame it puts around a normal top-level window. The question goes out when
// the object is made and is answered when asked for, so that the window
// manager answers while the program builds its window rather than while the
// program waits.
class FrameExtentsQuestion {
  public:
    FrameExtentsQuestion();
    ~FrameExtentsQuestion();
    FrameExtentsQuestion(const FrameExtentsQuestion&) = delete;
    FrameExtentsQuestion& operator=(const FrameExtentsQuestion&) = delete;

    // The frame. Zero margins where no window manager runs, so nothing frames
    // a window. Nothing where the answer cannot be had: not on X, a window
    // manager that does not take the request, or no answer within a short
    // wait.
    std::optional<QMargins> Answer();

  private:
    std::optional<QMargins> Await();
    void Forget();

    xcb_connection_t* connection_ = nullptr;
    uint32_t root_ = 0;
    // A window of our own that is never shown stands for the program's
    // windows: the toolkit's own is not made before its first show, and made
    // early it would be placed by its client's corner rather than its frame's.
    uint32_t probe_ = 0;
    uint32_t atoms_[6] = {};
    bool answered_ = false;
    std::optional<QMargins> answer_;
};
