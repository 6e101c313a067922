#pragma once

#include <QImage>
#include <vector>

class QSvgRenderer;
class QToolBar;
class QToolButton;

// What the SVG renderer draws into a transparent square of `size` pixels when
// asked for that size directly: the picture an icon must match to be sharp.
QImage RenderedSvg(QSvgRenderer& renderer, int size);

// An icon's picture as plain pixels at ratio 1, comparable with RenderedSvg's.
QImage PlainPixels(QImage image);

// The mean HSV saturation of an image's opaque pixels, 0 to 255: high for a
// coloured icon, near 0 for a greyed one.
double MeanSaturation(const QImage& image);

// A toolbar's buttons left to right, gaps left out.
std::vector<QToolButton*> ToolBarButtons(const QToolBar* bar);
