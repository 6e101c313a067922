#pragma once

#include <cstdint>
#include <memory>
#include <string>

// A picture loaded from a file. Making one never fails: a file that is missing,
// damaged, too large or no picture gives an object that holds no picture
// (width and height 0, frame count 0).
class Image {
  public:
    // A page is held at 4 bytes a pixel; a file whose page would take more
    // than this gives no picture, decided from its header before anything
    // large is allocated. An 8000x12000 page (366 MiB) fits.
    static constexpr int64_t kMaxPictureBytes = int64_t{512} << 20;
    // All that decoding one page holds at once: the page and the decoder's
    // own buffers beside it (a progressive JPEG's coefficients, the toolkit's
    // picture in its own format before it becomes the page). Kept well under
    // a gigabyte, so that no single page can push the reader out of memory.
    static constexpr int64_t kMaxDecodingBytes = int64_t{768} << 20;

    explicit Image(const std::string& path);

    // Decodes the picture in the file at `path` now, on the calling thread
    // (any thread), for an Image of it made later: that Image takes this
    // picture instead of decoding the file again, provided the file is
    // unchanged. One picture is kept at most; it is let go once an Image of
    // another file has decoded a picture. Counts as a decode. Only a JPEG is
    // decoded ahead; any other file is left to its Image.
    static void DecodeAhead(const std::string& path);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    bool HasPicture() const;
    int Width() const;
    int Height() const;
    // Dots per inch from the file (dots per cm times 2.54); 96 when the file gives none.
    float HorizontalResolution() const;
    float VerticalResolution() const;
    // 1 for a still picture, the number of frames of an animation, 0 for no picture.
    unsigned FrameCount() const;

    // How many pictures have been decoded by this process; lets tests prove
    // that an operation decoded nothing, or exactly once.
    static int64_t DecodeCount();

    // How many scaled copies of pictures have been built for drawing; lets
    // tests prove that drawing a page again at the same size reuses its copy.
    static int64_t ScaledCopyCount();

    struct Picture;
    const Picture& picture() const { return *picture_; }
    Picture& picture() { return *picture_; }

  private:
    std::unique_ptr<Picture> picture_;
};
