#pragma once

// Inside the platform layer only: the pictures an ImageList holds.

#include <QIcon>
#include <QSize>
#include <vector>

#include "framework/ImageList.h"

struct ImageList::Images {
    // Invalid until the list is created.
    QSize size;
    std::vector<QIcon> icons;
};
