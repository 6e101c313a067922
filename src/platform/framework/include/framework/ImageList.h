#pragma once

#include <memory>

struct ResourceModule;

// A row of pictures of one size that a bar takes its button images from, in
// order. The pictures are the program's SVG icons, so they are drawn sharp at
// whatever pixel density the screen has.
class ImageList {
  public:
    ImageList();
    ~ImageList();
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    // Sets the size of every image (in layout pixels) and empties the list.
    // False for a size without area.
    bool Create(int cx, int cy);
    // Appends the module's icon with this id and returns its index; -1 when
    // the list was not created, the module has no such icon, or its SVG does
    // not load.
    int AddIcon(const ResourceModule& resources, int iconId);
    int GetImageCount() const;

    // The pictures themselves, for the platform's bars.
    struct Images;
    const Images& images() const { return *images_; }

  private:
    std::unique_ptr<Images> images_;
};
