#pragma once

#include <string_view>

#include "graphics/ImagePicture.h"

// The road from a page file's bytes to its picture, whichever way the bytes
// came: the first bytes tell the format, and only a picture the program can
// decode is read further (the engine also probes whole archives). Fills
// `picture` and returns true, or returns false and leaves it untouched.
bool DecodePicture(std::string_view bytes, Image::Picture& picture);
