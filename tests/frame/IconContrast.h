#pragma once

#include <QImage>
#include <QRgb>

// The bars the program's icons must read on: a light desktop's and a dark one's.
constexpr QRgb kLightBar = 0xF2F2F2;
constexpr QRgb kDarkBar = 0x2B2B2B;
// At least this share of an icon's pixels must stand out from either bar,
// so that its outline and most of its body are seen.
constexpr double kLeastShareStandingOut = 0.4;

// A colour's relative luminance, from 0 (black) to 1 (white).
double RelativeLuminance(QRgb colour);

// The contrast ratio of two colours by their relative luminance, from 1
// (alike) to 21 (black on white).
double ContrastRatio(QRgb a, QRgb b);

// The share (0 to 1) of the icon's opaque pixels that stand out clearly from
// the background (0xRRGGBB) the icon is drawn over: by a contrast of 3:1,
// the least that user-interface graphics are usually held to.
double ShareStandingOut(const QImage& icon, QRgb background);
