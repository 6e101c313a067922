#pragma once

// Inside the platform layer only: the window manager's frame around the
// program's top-level windows, learnt before one is first shown.

#include <QMargins>
#include <optional>

// The frame the window manager puts around a normal top-level window, asked
// of it through the desktop's frame-extents request before any is shown.
// Zero margins where no window manager runs, so nothing frames a window.
// Nothing where the answer cannot be had: not on X, a window manager that
// does not take the request, or no answer within a short wait.
std::optional<QMargins> FrameExtentsOfNormalWindow();
