#pragma once

#include <QImage>
#include <vector>

class QToolBar;
class QToolButton;

// The mean HSV saturation of an image's opaque pixels, 0 to 255: high for a
// coloured icon, near 0 for a greyed one.
double MeanSaturation(const QImage& image);

// A toolbar's buttons left to right, gaps left out.
std::vector<QToolButton*> ToolBarButtons(const QToolBar* bar);
