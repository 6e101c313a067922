/*
 * Holds icons of one size, built from the SVG text of a resource module. Create must set a valid
 * size before AddIcon accepts anything. AddIcon returns indexes that count from 0 in the order
 * icons were added.
 */
#include "platform/ImageList.h"

#include <QString>

#include "platform/ResourceModule.h"
#include "qt/ImageListImages.h"
#include "qt/SvgIconEngine.h"

ImageList::ImageList() : images_(std::make_unique<Images>()) {}

ImageList::~ImageList() = default;

bool ImageList::Create(int cx, int cy) {
    if (cx < 1 || cy < 1) return false;
    images_->size = QSize(cx, cy);
    images_->icons.clear();
    return true;
}

int ImageList::AddIcon(const ResourceModule& resources, int iconId) {
    // Before Create the default QSize is invalid, so every add returns -1.
    if (!images_->size.isValid()) return -1;
    auto source = resources.icons.find(iconId);
    if (source == resources.icons.end()) return -1;
    auto* engine = new SvgIconEngine(QString::fromStdString(source->second));
    // The icon owns the engine from here on, also when it is refused.
    QIcon icon(engine);
    // When the engine reports null, nothing is added and the function returns -1. The local icon
    // frees the engine as it goes out of scope.
    if (engine->isNull()) return -1;
    images_->icons.push_back(icon);
    return GetImageCount() - 1;
}

int ImageList::GetImageCount() const {
    return static_cast<int>(images_->icons.size());
}
