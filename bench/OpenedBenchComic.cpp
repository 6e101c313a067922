#include "OpenedBenchComic.h"

#include "BenchPages.h"
#include "BenchSupport.h"

// Two hundred fitted pages are far taller than the window, so the vertical
// bar always shows: the outer width leaves room for it.
OpenedBenchComic::OpenedBenchComic(WorkAhead workAhead)
    : pages_(BenchComicPages()),
      window_(kClientWidth + FakeWindow::kBarThickness, kClientHeight),
      engine_(&window_) {
    // Bar calls and flushes go unrecorded: no strings built while timed.
    window_.recording = false;
    window_.onSize = [this](int, int) { engine_.ResizeView(); };
    if (workAhead == WorkAhead::Yes) engine_.WorkAheadWith(&pagesAhead_);
    engine_.LoadImageFile(BenchComic());
    engine_.SetPageList(&pages_);
    engine_.FitToWindow();
}
