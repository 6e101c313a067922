/*
 * Converts dialog units to pixels: MulDiv scales with halves rounded away from zero, and ForFont
 * measures the base units that the header's conversions divide by 4 and 8.
 */
#include "framework/qt/DialogUnits.h"

#include <QFontMetrics>
#include <cstdint>
#include <cstdlib>
#include <limits>

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    const int64_t product = static_cast<int64_t>(number) * numerator;
    const int64_t magnitude = (std::llabs(product) + std::llabs(denominator) / 2) /
                              std::llabs(static_cast<int64_t>(denominator));
    if (magnitude > std::numeric_limits<int>::max()) return -1;
    const bool negative = (product < 0) != (denominator < 0);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

DialogUnits DialogUnits::ForFont(const QFont& font) {
    const QFontMetrics metrics(font);
    const int alphabet = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The mean is truncated before it is halved: a 364-pixel alphabet gives 364 / 26 = 14, then
    // (14 + 1) / 2 = 7.
    return DialogUnits((alphabet / 26 + 1) / 2, metrics.height());
}
