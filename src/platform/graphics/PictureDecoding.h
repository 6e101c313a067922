#pragma once

#include <string>
#include <string_view>

#include "graphics/ImagePicture.h"
#include "graphics/PixelMemory.h"
#include "graphics/ShownSize.h"

// The road from a page file's bytes to its picture, whichever way the bytes
// came: the first bytes tell the format, and only a picture the program can
// decode is read further (the engine also probes whole archives). A JPEG is
// decoded no larger than the page is `shown` (see Image), into memory kept
// for the next picture as `reuse` says. Fills `picture` and returns true, or
// returns false and leaves it untouched.
bool DecodePicture(std::string_view bytes, Image::Picture& picture,
                   ShownSize shown = ShownSize::Whole(),
                   PixelReuse reuse = PixelReuse::ByTheNextPicture);

// The same for the file at `path`, between the trace's picture-decoding and
// picture-decoded or picture-refused. Counts nothing: that is the caller's.
bool DecodePictureFile(const std::string& path, Image::Picture& picture, ShownSize shown,
                       PixelReuse reuse = PixelReuse::ByTheNextPicture);
