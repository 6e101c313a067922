#pragma once

#include <string>

#include "graphics/ScrollBar.h"

// A scroll code by its name ("SB_PAGEDOWN"), for printing a test's parameter;
// a number that is no scroll code is printed as it is. Header only: it needs
// the platform layer's headers, which only the test programs see.
inline std::string ScrollCodeName(int code) {
    switch (code) {
        case SB_LINEUP:
            return "SB_LINEUP";
        case SB_LINEDOWN:
            return "SB_LINEDOWN";
        case SB_PAGEUP:
            return "SB_PAGEUP";
        case SB_PAGEDOWN:
            return "SB_PAGEDOWN";
        case SB_THUMBPOSITION:
            return "SB_THUMBPOSITION";
        case SB_THUMBTRACK:
            return "SB_THUMBTRACK";
        case SB_TOP:
            return "SB_TOP";
        case SB_BOTTOM:
            return "SB_BOTTOM";
        case SB_ENDSCROLL:
            return "SB_ENDSCROLL";
    }
    return std::to_string(code);
}
