#pragma once

#include <cstdint>

#include "graphics/Geometry.h"

// Where a top-level window is and how it is shown, in screen coordinates.
// The normal rectangle is the outer rectangle, frame and title bar included,
// that the window has when it is neither maximized nor minimized.
struct WindowPlacement {
    static constexpr uint32_t kShowNormal = 1;
    static constexpr uint32_t kShowMinimized = 2;
    static constexpr uint32_t kShowMaximized = 3;
    // What the positions below say when the window was never minimized or
    // maximized at a place of its own.
    static constexpr int32_t kNoPosition = -1;

    uint32_t length = 44;
    uint32_t flags = 0;
    uint32_t showCmd = kShowNormal;
    int32_t minPositionX = kNoPosition;
    int32_t minPositionY = kNoPosition;
    int32_t maxPositionX = kNoPosition;
    int32_t maxPositionY = kNoPosition;
    Rect normalPosition;
};
