#include "graphics/ShownSize.h"

#include <algorithm>
#include <cstdint>

namespace {

int Scaled(int side, int numerator, int denominator) {
    return static_cast<int>(std::max<int64_t>(int64_t{side} * numerator / denominator, 1));
}

}  // namespace

PictureSize ShownSize::For(PictureSize page) const {
    if (kind_ == Kind::Whole || size_.IsEmpty() || page.IsEmpty()) return page;
    if (kind_ == Kind::Exactly) return size_;
    // As the window's fit lays a page out: the box's height, unless the
    // width then overflows the box.
    PictureSize fitted{Scaled(page.width, size_.height, page.height), size_.height};
    if (fitted.width > size_.width)
        fitted = PictureSize{size_.width, Scaled(page.height, size_.width, page.width)};
    return fitted;
}
