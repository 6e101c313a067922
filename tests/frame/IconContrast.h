#pragma once

#include <QImage>
#include <QRgb>

// The contrast ratio of two colours by their relative luminance, from 1
// (alike) to 21 (black on white).
double ContrastRatio(QRgb a, QRgb b);

// The share (0 to 1) of the icon's opaque pixels that stand out clearly from
// the background (0xRRGGBB) the icon is drawn over: by a contrast of 3:1,
// the least that user-interface graphics are usually held to.
double ShareStandingOut(const QImage& icon, QRgb background);
