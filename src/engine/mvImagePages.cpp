// The picture of the page shown, and the pages made ready ahead of it: a page
// comes from the pages ahead when it was made there, otherwise it is decoded
// no larger than it is shown; the page leaving the screen is handed to the
// pages ahead, and after each change of page or layout they are told which
// pages to make, at which size.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/mvImage.h"
#include "graphics/Image.h"
#include "graphics/PagesAhead.h"
#include "graphics/ScrollWindow.h"
#include "system/InvalidArgument.h"

void mvImage::WorkAheadWith(PagesAhead* pages) {
    pagesAhead = pages;
}

void mvImage::BringPage(int index, ShownSize shown) {
    std::unique_ptr<Image> leaving = std::move(image);
    const int leavingIndex = pictureIndex;
    pictureIndex = -1;
    if (pageList == nullptr || index < 0 || static_cast<size_t>(index) >= pageList->size())
        ThrowInvalidArgument();
    const std::string& path = (*pageList)[index];
    if (pagesAhead != nullptr) {
        if (leaving != nullptr && leavingIndex >= 0)
            pagesAhead->Keep(PagesAhead::Page{leavingIndex, (*pageList)[leavingIndex]},
                             PictureSize{drawWidth, drawHeight}, std::move(leaving));
        image = pagesAhead->Take(PagesAhead::Page{index, path});
    }
    // Let go before the decode, whose picture then takes the memory it held.
    leaving.reset();
    if (image == nullptr) image = std::make_unique<Image>(path, shown);
    pictureIndex = index;
}

ShownSize mvImage::PageRectangle() const {
    if (drawWidth > 0 && drawHeight > 0)
        return ShownSize::Exactly(PictureSize{drawWidth, drawHeight});
    const Rect client = window->GetClientRect();
    return ShownSize::FittedInto(PictureSize{client.Width(), client.Height()});
}

void mvImage::WorkAhead() {
    if (pagesAhead == nullptr) return;
    const Rect client = window->GetClientRect();
    std::vector<PagesAhead::Page> wanted;
    // Only a page the window holds whole is made ready: a page zoomed past
    // the window is drawn a part at a time, and each neighbour would be as
    // large as it.
    const bool fits = drawWidth <= client.Width() && drawHeight <= client.Height();
    if (documentOpen && pageList != nullptr && pictureIndex >= 0 && fits && !thumbTracking) {
        const auto want = [&](int index) {
            if (index < 0 || index >= pageCount || index == pictureIndex) return;
            const PagesAhead::Page page{index, (*pageList)[index]};
            if (std::find(wanted.begin(), wanted.end(), page) == wanted.end())
                wanted.push_back(page);
        };
        want(pictureIndex + 1);
        want(pictureIndex - 1);
        // At either end of the book, the other end takes the place of the
        // missing neighbour, for the first and last page commands.
        want(pictureIndex == 0 ? pageCount - 1 : 0);
    }
    pagesAhead->Want(std::move(wanted), PictureSize{drawWidth, drawHeight});
}
