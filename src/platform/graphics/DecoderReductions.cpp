#include "graphics/DecoderReductions.h"

#include <turbojpeg.h>

namespace {

bool Allowed(tjscalingfactor factor, DecoderReductions reductions) {
    if (factor.num >= factor.denom) return false;  // the whole, or enlarging
    if (reductions == DecoderReductions::Eighths) return true;
    return factor.num == 1 && (factor.denom == 2 || factor.denom == 4 || factor.denom == 8);
}

// How many times the size asked for a reduction must be, to be taken. The
// decoder's quarter and eighth are softer than an average of the pixels each
// pixel stands for, and area averaging by a little blurs them further: on
// the sample comic's lettering a quarter shrunk by a little keeps four
// fifths of the edges' contrast that the whole page shrunk has, shrunk by
// half or more over nine tenths. Its half keeps over nine tenths either way.
int Margin(tjscalingfactor factor, DecoderReductions reductions) {
    return reductions == DecoderReductions::Halvings && factor.denom > 2 ? 2 : 1;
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
        const int margin = Margin(factor, reductions);
        if (scaled.Covers(PictureSize{target.width * margin, target.height * margin}) &&
            scaled.width < best.width)
            best = scaled;
    }
    return best;
}
