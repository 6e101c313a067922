#pragma once

// Which of a window's two scroll bars, in the numbering the engine is written in.
enum ScrollBarId : int { SB_HORZ = 0, SB_VERT = 1 };

// What a scroll notification asks for, in the numbering the engine's scroll
// handling is written in. For the horizontal bar "up" reads "left" and "down"
// reads "right".
enum ScrollCode : int {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,  // the thumb was released at a position
    SB_THUMBTRACK = 5,     // the thumb is being dragged
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,  // the scroll action is over
};

// The full state of one scroll bar.
struct ScrollInfo {
    int min = 0;
    int max = 0;
    int page = 0;
    int pos = 0;
    bool operator==(const ScrollInfo&) const = default;
};

// What a bar shows when asked to show `info`: a range that runs backwards
// ends where it starts, the page is at most the range, and the position stays
// where the thumb can be, from min to the last position at which a whole page
// still fits. The reader view keeps its bars so; a stand-in for it must too.
ScrollInfo ClampedScrollInfo(ScrollInfo info);
