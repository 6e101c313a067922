#pragma once

// A picture's width and height in pixels.
struct PictureSize {
    int width = 0;
    int height = 0;

    bool operator==(const PictureSize&) const = default;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // Whether a picture of this size is at least `other` on both sides.
    bool Covers(PictureSize other) const { return width >= other.width && height >= other.height; }
};
