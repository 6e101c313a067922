#pragma once

#include "book/PageList.h"
#include "engine/mvImage.h"
#include "graphics/PagesAhead.h"
#include "windowless/FakeWindow.h"

// The bench comic open in the display engine as the reader view opens it (the
// archive probed, the page list attached, page 1 fitted and drawn), in a fake
// window that records nothing, whose client area is 1280 x 960 while the
// vertical bar shows. With WorkAhead::Yes the engine has the neighbours of
// the page shown made ready, as the reader's view has it.
class OpenedBenchComic {
  public:
    static constexpr int kClientWidth = 1280;
    static constexpr int kClientHeight = 960;

    enum class WorkAhead { No, Yes };
    explicit OpenedBenchComic(WorkAhead workAhead = WorkAhead::No);
    OpenedBenchComic(const OpenedBenchComic&) = delete;
    OpenedBenchComic& operator=(const OpenedBenchComic&) = delete;

    mvImage& engine() { return engine_; }
    PagesAhead& pagesAhead() { return pagesAhead_; }
    const PageList& pages() const { return pages_; }
    // The client area now (the horizontal bar takes its room when zoomed in).
    int ClientWidth() const { return window_.GetClientRect().Width(); }
    int ClientHeight() const { return window_.GetClientRect().Height(); }

  private:
    PageList pages_;
    FakeWindow window_;
    PagesAhead pagesAhead_;
    mvImage engine_;
};
