/*
 * Wraps ShrinkByAreaAverage for a QImage source: ScalePart describes the source's bits, stride and
 * size and shrinks one part into caller memory, while Scaled allocates a whole RGB32 target and
 * fills it as a single part.
 */
#include "graphics/AreaAverageScaler.h"

#include "graphics/AreaAverageShrink.h"
#include "graphics/PixelMemory.h"

AreaAverageScaler::AreaAverageScaler(const QImage& source, int targetWidth, int targetHeight,
                                     const AreaAverageKernels& kernels)
    : source_(source), targetWidth_(targetWidth), targetHeight_(targetHeight), kernels_(kernels) {}

void AreaAverageScaler::ScalePart(const Rect& part, uchar* out, qsizetype outStride) const {
    const PixelRows rows{source_.constBits(), source_.bytesPerLine(), source_.width(),
                         source_.height()};
    ShrinkByAreaAverage(rows, targetWidth_, targetHeight_, part, out, outStride, kernels_);
}

QImage AreaAverageScaler::Scaled() const {
    QImage target = NewPixelImage(targetWidth_, targetHeight_, QImage::Format_RGB32);
    // A failed allocation returns the null image with nothing written.
    if (target.isNull()) return target;
    ScalePart(Rect{0, 0, targetWidth_, targetHeight_}, target.bits(), target.bytesPerLine());
    return target;
}
