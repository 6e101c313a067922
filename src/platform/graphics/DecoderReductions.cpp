#include "graphics/DecoderReductions.h"

#include <turbojpeg.h>

namespace {

bool Allowed(tjscalingfactor factor, DecoderReductions reductions) {
    if (factor.num >= factor.denom) return false;  // the whole, or enlarging
    if (reductions == DecoderReductions::Eighths) return true;
    return factor.num == 1 && (factor.denom == 2 || factor.denom == 4 || factor.denom == 8);
}

}  // namespace

PictureSize SmallestCoveringDecode(PictureSize page, PictureSize target,
                                   DecoderReductions reductions) {
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    PictureSize best = page;
    for (int i = 0; factors != nullptr && i < count; ++i) {
        const tjscalingfactor factor = factors[i];
        if (!Allowed(factor, reductions)) continue;
        const PictureSize scaled{TJSCALED(page.width, factor), TJSCALED(page.height, factor)};
        if (scaled.Covers(target) && scaled.width < best.width) best = scaled;
    }
    return best;
}
