/*
 * Clamps scroll info so that max is at least min, the page fits the range, and pos stays where a
 * whole page still fits. For min 0, max 99 and page 10, pos is at most 90.
 */
#include "graphics/ScrollBar.h"

#include <algorithm>

ScrollInfo ClampedScrollInfo(ScrollInfo info) {
    if (info.max < info.min) info.max = info.min;
    long long span = static_cast<long long>(info.max) - info.min + 1;
    info.page = static_cast<int>(std::clamp<long long>(info.page, 0, span));
    long long last = static_cast<long long>(info.max) - std::max(info.page - 1, 0);
    info.pos = static_cast<int>(
        std::clamp<long long>(info.pos, info.min, std::max<long long>(last, info.min)));
    return info;
}
