/*
 * Finds the light patches in an icon and how they lie relative to each other. LightPixels draws
 * the icon over kDarkBar and marks each pixel whose relative luminance reaches the threshold.
 * FindPanelGrid scans that map row by row; each light pixel still marked starts a flood fill in
 * TakePatch, which clears every pixel it reaches, so each patch is found once. Patches of at least
 * 2 by 2 become panels, and each pair of panels is then compared to set sideBySide and stacked.
 */
#include "PanelGrid.h"

#include <QPainter>
#include <QPoint>
#include <vector>

#include "IconContrast.h"

namespace {

std::vector<std::vector<bool>> LightPixels(const QImage& icon, double leastLuminance) {
    // Opaque format filled with the dark bar colour, so transparent parts of the icon come out
    // dark and never count as light.
    QImage over(icon.size(), QImage::Format_RGB32);
    over.fill(kDarkBar);
    QPainter painter(&over);
    painter.drawImage(0, 0, icon);
    painter.end();
    std::vector<std::vector<bool>> light(over.height(), std::vector<bool>(over.width()));
    for (int y = 0; y < over.height(); ++y)
        for (int x = 0; x < over.width(); ++x)
            light[y][x] = RelativeLuminance(over.pixel(x, y)) >= leastLuminance;
    return light;
}

// The bounds of the patch of light pixels joined edge to edge with `start`,
// which are taken off `light` on the way.
QRect TakePatch(std::vector<std::vector<bool>>& light, QPoint start) {
    // QRect(start, start) is one pixel wide and high, covering just the start pixel.
    QRect bounds(start, start);
    std::vector<QPoint> pending{start};
    // Pixels are cleared when pushed, not when popped, so none is pushed twice.
    light[start.y()][start.x()] = false;
    while (!pending.empty()) {
        const QPoint at = pending.back();
        pending.pop_back();
        bounds = bounds.united(QRect(at, at));
        // Only the four edge neighbours are followed: light pixels touching only at a corner form
        // separate patches.
        for (QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint next = at + step;
            if (next.y() < 0 || next.y() >= static_cast<int>(light.size()) || next.x() < 0 ||
                next.x() >= static_cast<int>(light[next.y()].size()) || !light[next.y()][next.x()])
                continue;
            light[next.y()][next.x()] = false;
            pending.push_back(next);
        }
    }
    return bounds;
}

bool RowsOverlap(const QRect& a, const QRect& b) {
    // QRect's bottom() and right() are inclusive, so one shared row is enough: rows 2 to 5 and
    // rows 5 to 9 overlap.
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

bool ColumnsOverlap(const QRect& a, const QRect& b) {
    return a.left() <= b.right() && b.left() <= a.right();
}

}  // namespace

PanelGrid FindPanelGrid(const QImage& icon, double leastLuminance) {
    std::vector<std::vector<bool>> light = LightPixels(icon, leastLuminance);
    PanelGrid grid;
    // light has the icon's dimensions, because LightPixels built it from an image of icon.size().
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            if (!light[y][x]) continue;
            const QRect patch = TakePatch(light, QPoint(x, y));
            // Drops lines and specks: a patch 1 pixel wide and 10 high is not a panel.
            if (patch.width() >= 2 && patch.height() >= 2) grid.panels.push_back(patch);
        }
    // Every pair is compared; the flags are only ever set, so one qualifying pair is enough for
    // each.
    for (size_t i = 0; i < grid.panels.size(); ++i)
        for (size_t j = i + 1; j < grid.panels.size(); ++j) {
            const QRect& a = grid.panels[i];
            const QRect& b = grid.panels[j];
            // A pair lying diagonally apart, or whose bounds overlap both ways, sets neither flag.
            if (RowsOverlap(a, b) && !ColumnsOverlap(a, b)) grid.sideBySide = true;
            if (ColumnsOverlap(a, b) && !RowsOverlap(a, b)) grid.stacked = true;
        }
    return grid;
}
