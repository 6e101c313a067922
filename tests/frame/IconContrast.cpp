/*
 * Scores how well an icon reads against a bar colour: each channel is linearised, weighted into
 * relative luminance, and two luminances become a contrast ratio; ShareStandingOut composites the
 * icon over the bar and applies a 3:1 ratio to each opaque pixel.
 */
#include "IconContrast.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

double Linear(int channel) {
    const double c = channel / 255.0;
    // Undoes the sRGB gamma curve, which is linear below its knee.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(QRgb colour) {
    return 0.2126 * Linear(qRed(colour)) + 0.7152 * Linear(qGreen(colour)) +
           0.0722 * Linear(qBlue(colour));
}

double ContrastRatio(QRgb a, QRgb b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The 0.05 keeps the ratio finite: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double ShareStandingOut(const QImage& icon, QRgb background) {
    QImage over(icon.size(), QImage::Format_RGB32);
    over.fill(background);
    QPainter painter(&over);
    painter.drawImage(0, 0, icon);
    painter.end();
    // Alpha comes from this copy because the RGB32 composite keeps none.
    const QImage alpha = icon.convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    int standingOut = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            if (qAlpha(alpha.pixel(x, y)) < 128) continue;
            ++opaque;
            if (ContrastRatio(over.pixel(x, y), background) >= 3.0) ++standingOut;
        }
    // An icon with no opaque pixel scores 0 instead of dividing by zero.
    return opaque == 0 ? 0 : static_cast<double>(standingOut) / opaque;
}
