#pragma once

// Inside the platform layer only: the one picture decoded ahead of its Image.

#include <memory>
#include <string>

#include "graphics/ImagePicture.h"
#include "graphics/PictureSize.h"
#include "graphics/ShownSize.h"

// Holds at most one picture, decoded on some thread before the Image of its
// file is made, with what identifies the file as it was then (device, inode,
// size, modification time), so that a file changed since is decoded again.
class PictureAhead {
  public:
    // Keeps `picture` for `path`, in place of any picture kept before.
    static void Keep(const std::string& path, std::unique_ptr<Image::Picture> picture);

    // The kept picture when it is of `path` and the file is unchanged since;
    // null otherwise. A picture of `path` from a file changed since is let go.
    static std::unique_ptr<Image::Picture> Take(const std::string& path);

    // Lets the kept picture go: another file's picture has been decoded, so
    // nobody is going to take it.
    static void Drop();

    // The largest size a page is shown at while it fits the window here.
    static void ExpectShownWithin(PictureSize largest);
    // How large a page decoded ahead may be shown: fitted into that size, or
    // whole while it is not known yet.
    static ShownSize LargestShown();
};
