#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "graphics/PictureSize.h"
#include "graphics/ShownSize.h"

// A picture loaded from a file. Making one never fails: a file that is missing,
// damaged, too large or no picture gives an object that holds no picture
// (width and height 0, frame count 0).
class Image {
  public:
    // What an Image holds, inside the platform layer.
    struct Picture;

    // A page is held at 4 bytes a pixel; a file whose page would take more
    // than this gives no picture, decided from its header before anything
    // large is allocated. An 8000x12000 page (366 MiB) fits.
    static constexpr int64_t kMaxPictureBytes = int64_t{512} << 20;
    // All that decoding one page holds at once: the page and the decoder's
    // own buffers beside it (a progressive JPEG's coefficients, the toolkit's
    // picture in its own format before it becomes the page). Kept well under
    // a gigabyte, so that no single page can push the reader out of memory.
    static constexpr int64_t kMaxDecodingBytes = int64_t{768} << 20;

    // Decodes the file at `path` no larger than the page is `shown`: a JPEG
    // page shown at half its size or less is decoded at the smallest of the
    // decoder's own reductions (1/2, 1/4, 1/8) that still covers the size it
    // is shown at (a quarter or an eighth only where it is twice that size,
    // so that the page stays as sharp); a page shown larger, and any other
    // picture, whole. Width() and Height() are the page's own size either way.
    explicit Image(const std::string& path, ShownSize shown = ShownSize::Whole());
    // An Image of the page in the file at `path` decoded elsewhere, taken as
    // it is (a page made ready ahead of being shown); counts no decode.
    Image(std::unique_ptr<Picture> picture, std::string path);

    // Decodes the picture in the file at `path` now, on the calling thread
    // (any thread), for an Image of it made later: that Image takes this
    // picture instead of decoding the file again, provided the file is
    // unchanged and the picture covers the size it is shown at. One picture is
    // kept at most; it is let go once an Image of another file has decoded a
    // picture. Counts as a decode. Only a JPEG is decoded ahead, no larger
    // than the page fitted into the size ExpectPagesShownWithin gave (whole
    // before that); any other file is left to its Image.
    static void DecodeAhead(const std::string& path);
    // No page is shown larger than `largest` here (the largest screen, in
    // device pixels) while it fits the window: DecodeAhead needs no more.
    static void ExpectPagesShownWithin(PictureSize largest);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    bool HasPicture() const;
    // The page's own size, whatever size it was decoded at.
    int Width() const;
    int Height() const;
    // The size the picture was decoded at: the page's own, or a reduction.
    PictureSize DecodedSize() const;
    // Decodes the page again, larger, when the picture is smaller than `size`
    // on a side on which the page is not (zoomed in past the size it was
    // decoded for). Counts as a decode; a file that no longer decodes leaves
    // the picture as it was.
    void DecodeToCover(PictureSize size);
    // Dots per inch from the file (dots per cm times 2.54); 96 when the file gives none.
    float HorizontalResolution() const;
    float VerticalResolution() const;
    // 1 for a still picture, the number of frames of an animation, 0 for no picture.
    unsigned FrameCount() const;

    // How many pictures have been decoded by this process to be shown; lets
    // tests prove that an operation decoded nothing, or exactly once. A page
    // made ready ahead (PagesAhead) counts when it is taken to be shown; one
    // that is let go instead was never shown and does not count.
    static int64_t DecodeCount();

    // How many scaled copies of pictures have been built for drawing; lets
    // tests prove that drawing a page again at the same size reuses its copy.
    static int64_t ScaledCopyCount();

    const Picture& picture() const { return *picture_; }
    Picture& picture() { return *picture_; }

  private:
    std::unique_ptr<Picture> picture_;
    std::string path_;
};
