/*
 * Holds icons of one size, taken from a resource module. AddIcon returns indexes that count from 0
 * in the order icons were added.
 */
#include "framework/ImageList.h"

#include "framework/qt/ImageListImages.h"
#include "framework/qt/ResourceIcon.h"

ImageList::ImageList() : images_(std::make_unique<Images>()) {}

ImageList::~ImageList() = default;

bool ImageList::Create(int cx, int cy) {
    if (cx < 1 || cy < 1) return false;
    images_->size = QSize(cx, cy);
    images_->icons.clear();
    return true;
}

int ImageList::AddIcon(const ResourceModule& resources, int iconId) {
    // Before Create the size is invalid, so every icon is refused with -1.
    if (!images_->size.isValid()) return -1;
    QIcon icon = ResourceIcon(resources, iconId);
    // When ResourceIcon returns a null icon, nothing is added and the function returns -1.
    if (icon.isNull()) return -1;
    images_->icons.push_back(icon);
    return GetImageCount() - 1;
}

int ImageList::GetImageCount() const {
    return static_cast<int>(images_->icons.size());
}
