#pragma once

#include "graphics/ShrunkJpegDecoder.h"

// The size of a page's thumbnail: the page's proportions with its longer side
// `longSide` pixels, or the page's own size when that is smaller (a picture
// is never enlarged). No side comes to less than a pixel, however thin the
// page.
PictureSize ThumbnailSize(PictureSize page, int longSide);
