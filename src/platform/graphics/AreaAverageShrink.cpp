#include "graphics/AreaAverageShrink.h"

#include <algorithm>
#include <vector>

#include "graphics/AreaAverageTaps.h"

void ShrinkByAreaAverage(const PixelRows& source, int targetWidth, int targetHeight,
                         const Rect& part, uint8_t* out, ptrdiff_t outStride,
                         const AreaAverageKernels& kernels) {
    if (part.IsEmpty()) return;
    const AreaAverageTaps columns(source.width, targetWidth, part.left, part.right);
    const AreaAverageTaps rows(source.height, targetHeight, part.top, part.bottom);

    // Rows are averaged first, into one line of the source columns the part
    // needs; then runs of that line are averaged into the target row.
    const int lineStart = columns.SourceBegin();
    const int linePixels = columns.SourceEnd() - lineStart;
    std::vector<int> runStarts(part.Width());
    for (int i = 0; i < part.Width(); ++i) runStarts[i] = columns.First(i) - lineStart;
    // Zero-weighted padding taps read up to Count() pixels past the line.
    std::vector<uint16_t> line(size_t(linePixels + columns.Count()) * 4, 0);

    std::vector<const uint8_t*> rowStarts(rows.Count());
    for (int y = 0; y < part.Height(); ++y) {
        for (int k = 0; k < rows.Count(); ++k) {
            // Padding taps may point past the last row; their weight is 0.
            const int row = std::min(rows.First(y) + k, source.height - 1);
            rowStarts[k] = source.bits + row * source.stride + lineStart * 4;
        }
        kernels.averageRows(rowStarts.data(), rows.Weights(y), rows.Count(), linePixels,
                            line.data());
        kernels.averageColumns(line.data(), runStarts.data(), columns.Weights(0), columns.Count(),
                               part.Width(), reinterpret_cast<uint32_t*>(out + y * outStride));
    }
}
