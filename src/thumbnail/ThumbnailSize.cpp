/*
 * Shrinks a page to fit longSide, keeping its proportions: 1200×1800 at 256 scales by 256/1800,
 * which rounds to 171×256.
 */
#include "ThumbnailSize.h"

#include <algorithm>
#include <cmath>

PictureSize ThumbnailSize(PictureSize page, int longSide) {
    const int longer = std::max(page.width, page.height);
    if (longer <= longSide) return page;
    const double scale = double(longSide) / longer;
    // A 10000×2 strip at 256 rounds its short side to 0, so it is clamped to 1.
    const auto shorter = [&](int side) { return std::max(1, int(std::lround(side * scale))); };
    return page.width >= page.height ? PictureSize{longSide, shorter(page.height)}
                                     : PictureSize{shorter(page.width), longSide};
}
