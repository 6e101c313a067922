#pragma once

// Inside the platform layer only: the toolkit's rectangles as the program's.

#include <QRect>

#include "graphics/Geometry.h"

// The program's rectangles end one past their last pixel; the toolkit's
// right() and bottom() are the last pixel itself.
inline Rect ToRect(const QRect& r) {
    return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
