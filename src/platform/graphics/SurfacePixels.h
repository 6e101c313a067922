#pragma once

// Inside the platform layer only: the toolkit image behind a RetainedSurface.

#include <QImage>

#include "graphics/RetainedSurface.h"

struct RetainedSurface::Pixels {
    QImage image;  // Format_RGB32, the client area's size in device pixels
    // The memory `image` shows, which may be larger: a window that shrinks a
    // little (a scroll bar appearing) keeps it rather than make another. Never
    // shared with `image`, so that writing through `image` copies nothing.
    QImage storage;
    // A picture (a page) has been drawn into it; until then it holds only the
    // empty window of start-up.
    bool pictureDrawn = false;
};
