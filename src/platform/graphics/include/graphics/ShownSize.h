#pragma once

#include "graphics/PictureSize.h"

// The size a page is going to be drawn at, told to its decode so that no
// more of the page is decoded than that shows.
class ShownSize {
  public:
    // The page pixel for pixel: printing, and anything not drawn to a size.
    static ShownSize Whole() { return ShownSize(Kind::Whole, PictureSize{}); }
    // Drawn into exactly `size`, whatever the page's proportions (a page
    // turn keeps the page rectangle as it was laid out).
    static ShownSize Exactly(PictureSize size) { return ShownSize(Kind::Exactly, size); }
    // Drawn as large as fits into `box`, its proportions kept (a page fitted
    // to the window).
    static ShownSize FittedInto(PictureSize box) { return ShownSize(Kind::FittedInto, box); }

    // The size a page of `page` pixels is drawn at; its own for Whole, and
    // for a size or box with a side under one pixel.
    PictureSize For(PictureSize page) const;

  private:
    enum class Kind { Whole, Exactly, FittedInto };
    ShownSize(Kind kind, PictureSize size) : kind_(kind), size_(size) {}

    Kind kind_;
    PictureSize size_;
};
