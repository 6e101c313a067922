#pragma once

#include <QImage>
#include <QRect>
#include <vector>

// What a small rendering of an icon shows of a comic's panel grid: the
// patches of light pixels, each at least two pixels wide and high, that
// darker pixels (the gutters) keep apart from one another.
struct PanelGrid {
    std::vector<QRect> panels;
    // Two panels share a row of pixels and lie left and right of a gutter.
    bool sideBySide = false;
    // Two panels share a column of pixels and lie above and below a gutter.
    bool stacked = false;

    // Four or more panels, set out both ways: a grid, not a stack of
    // stripes, one light patch or a blur.
    bool IsGrid() const { return panels.size() >= 4 && sideBySide && stacked; }
};

// Finds the panels of an icon drawn over a dark background, so that only the
// icon's own light parts count; a pixel is light from this relative
// luminance up.
PanelGrid FindPanelGrid(const QImage& icon, double leastLuminance = 0.3);
