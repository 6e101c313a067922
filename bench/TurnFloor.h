#pragma once

#include <QSize>
#include <string>

// The least that turning to a page can cost here: a TurboJPEG decode of the
// page, its shrink to the size it is shown at with the program's own area
// averaging, and drawing that copy with QPainter onto an image the size of
// the reader's page area. Warm (the file cached, the code and memory in use):
// the median of `repetitions` runs after one that is not counted.
double TurnFloorMs(const std::string& jpegPath, int repetitions = 5);

// The same into a page area of `area`, with the page decoded at the smallest
// of the decoder's halvings (1/2, 1/4, 1/8) whose picture still covers the
// page fitted into it: the least a turn to a page not made ready ahead can
// cost, decoded as the reader decodes it.
double ScaledTurnFloorMs(const std::string& jpegPath, QSize area, int repetitions = 5);

// The reader's page area in its 960x768 window, below the menus and bars.
inline constexpr QSize kReaderPageArea{960, 700};

// A page's size fitted into `area` with its proportions kept.
QSize FittedSize(QSize page, QSize area);
