#pragma once

// Inside the platform layer only: memory for page-sized pictures.

#include <QImage>

// A picture of the given size and format, uninitialised like QImage's own.
// Page-sized pixels (a decoded page, its fitted copy, the view's surface)
// come from blocks of memory that are kept for the next picture once this
// one is gone, and that are mapped in whole when first made: written page by
// page, fresh memory costs one fault per 4 KiB, and a page turn would
// otherwise pay tens of milliseconds of them for what the page before had
// just given back. Small pictures come from the ordinary heap. Null when the
// memory cannot be had.
//
// A picture that is made seldom (the view's surface, made again only when
// the window changes size) gives its memory back when it goes, so that a
// window resized a few times does not keep a surface of each size.
enum class PixelReuse { ByTheNextPicture, None };
QImage NewPixelImage(int width, int height, QImage::Format format,
                     PixelReuse reuse = PixelReuse::ByTheNextPicture);
