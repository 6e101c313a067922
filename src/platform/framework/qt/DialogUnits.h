#pragma once

// Inside the platform layer only: dialog units and the pixels they stand for.

#include <QRect>

class QFont;

// (number * numerator) / denominator, rounded to the nearest integer with
// halves away from zero, computed without overflow in between; -1 when the
// denominator is 0 or the result does not fit. Dialog templates were laid out with this rounding.
int MulDiv(int number, int numerator, int denominator);

// The dialog font's average character size: a horizontal dialog unit is a
// quarter of `baseX`, a vertical one an eighth of `baseY`.
class DialogUnits {
  public:
    DialogUnits(int baseX, int baseY) : baseX_(baseX), baseY_(baseY) {}

    // The base units of a font as dialogs have always measured them: the
    // mean advance of the 52 Latin letters, halved and rounded up, and the
    // font's line height.
    static DialogUnits ForFont(const QFont& font);

    int BaseX() const { return baseX_; }
    int BaseY() const { return baseY_; }

    // Each value converts on its own (a width does not depend on where its
    // left edge fell), as the controls of a template are made.
    int ToPixelsX(int units) const { return MulDiv(units, baseX_, 4); }
    int ToPixelsY(int units) const { return MulDiv(units, baseY_, 8); }
    QRect ToPixels(int x, int y, int cx, int cy) const {
        return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(cx), ToPixelsY(cy));
    }

  private:
    int baseX_;
    int baseY_;
};
