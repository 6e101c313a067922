#pragma once

// Inside the platform layer only: the sizes the JPEG decoder decodes at.

#include "graphics/PictureSize.h"

// Which of the JPEG decoder's own reductions a picture may be decoded at.
enum class DecoderReductions {
    // 1/2, 1/4 and 1/8: the reductions the decoder does fastest, for pages,
    // whose decode is on a page turn's way. A quarter or an eighth is taken
    // only where it is at least twice the size asked for (see the .cpp).
    Halvings,
    // Every eighth below the whole (7/8 down to 1/8): the nearest to the
    // size asked for, for covers.
    Eighths,
};

// The smallest size the decoder can reduce a `page` to whose sides are both
// at least `target`'s: the page's own size when no reduction is that large.
PictureSize SmallestCoveringDecode(PictureSize page, PictureSize target,
                                   DecoderReductions reductions);
