// The engine with pages made ready ahead: a turn to a neighbour takes the
// page made meanwhile instead of decoding it, the page leaving the screen is
// kept rather than made again, the work follows the page rectangle's size and
// stops when the page no longer fits the window or the comic changes, and
// every command leaves the window exactly as it does without working ahead.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ahead/PageMakerProbe.h"
#include "engine/EngineFixture.h"
#include "graphics/Image.h"
#include "graphics/PagesAhead.h"
#include "support/FileBytes.h"
#include "support/JpegEncoder.h"

namespace {

constexpr PictureSize kFitted{400, 600};  // 1000 x 1500 in a client of 800 x 600

class EngineWorkAheadTest : public EngineTest {
  protected:
    PageMakerProbe::Made Made(int index, PictureSize shown) const {
        return PageMakerProbe::Made{pages[index], shown};
    }
    // Pages made since the last call.
    std::vector<PageMakerProbe::Made> MadeSince() {
        std::vector<PageMakerProbe::Made> all = probe.MadeSoFar();
        std::vector<PageMakerProbe::Made> since(all.begin() + seen, all.end());
        seen = all.size();
        return since;
    }

    PageMakerProbe probe;
    PagesAhead ahead{probe.Maker()};
    size_t seen = 0;
};

struct Turn {
    const char* name;
    std::function<void(mvImage&)> command;
    int page;
    bool madeAhead;  // the page shown was taken, not decoded on the command
    std::vector<int> madeAfter;
};

// A page made ahead is held at the size it is shown; one decoded on the
// command is held at the decoder's reduction above it (500 x 750).
TEST_F(EngineWorkAheadTest, ATurnTakesThePageMadeAheadInsteadOfDecodingIt) {
    MakeColouredPages(1000, 1500, 10);
    FakeWindow window(817, 600);
    mvImage& e = Open(window);
    e.WorkAheadWith(&ahead);
    e.FitToWindow();
    ahead.WaitUntilSettled();
    ASSERT_EQ(MadeSince(), (std::vector{Made(1, kFitted), Made(9, kFitted)}))
        << "the next page, and the last in place of the missing previous one";

    const Turn turns[] = {
        {"next", [](mvImage& m) { m.NextPage(); }, 1, true, {2}},  // page 0 is kept
        {"next", [](mvImage& m) { m.NextPage(); }, 2, true, {3}},
        {"previous", [](mvImage& m) { m.PreviousPage(); }, 1, true, {0}},
        {"last", [](mvImage& m) { m.LastPage(); }, 9, false, {8}},  // page 0 is held
        {"first", [](mvImage& m) { m.FirstPage(); }, 0, true, {1}},
        {"the slide show's step", [](mvImage& m) { m.FitPage(1); }, 1, true, {2}},
        {"a thumb drop", [](mvImage& m) { m.GoToPage(6); }, 6, false, {7, 5}},
        {"the wheel", [](mvImage& m) { m.ScrollVertical(0, SB_LINEDOWN); }, 7, true, {8}},
    };
    for (const Turn& turn : turns) {
        StartRecording(window);
        turn.command(e);
        EXPECT_EQ(DecodesSinceRecording(), 1) << turn.name << ": one page shown, one counted";
        EXPECT_EQ(e.currentIndex, turn.page) << turn.name;
        EXPECT_TRUE(ShowsPage(window, turn.page)) << turn.name;
        EXPECT_EQ(e.image->DecodedSize() == kFitted, turn.madeAhead) << turn.name;
        ahead.WaitUntilSettled();
        std::vector<PageMakerProbe::Made> expected;
        for (int index : turn.madeAfter) expected.push_back(Made(index, kFitted));
        EXPECT_EQ(MadeSince(), expected) << turn.name;
        EXPECT_LE(ahead.PagesHeld(), PagesAhead::kMaxPages) << turn.name;
    }
}

TEST_F(EngineWorkAheadTest, TheWorkFollowsTheSizeAndStopsForAZoomedPageOrAnotherComic) {
    MakeColouredPages(1000, 1500, 10);
    FakeWindow window(817, 600);
    mvImage& e = Open(window);
    window.onSize = [&](int, int) { e.ResizeView(); };
    e.WorkAheadWith(&ahead);
    e.FitToWindow();
    ahead.WaitUntilSettled();
    MadeSince();

    // The zoom, and so the page rectangle, stays as the window grows: the
    // pages held still serve.
    window.Resize(1217, 900);
    ahead.WaitUntilSettled();
    EXPECT_TRUE(MadeSince().empty());
    EXPECT_EQ(ahead.PagesHeld(), 2u);

    e.FitToWindow();  // 600 x 900 in the client of 1200 x 900
    ahead.WaitUntilSettled();
    EXPECT_EQ(MadeSince(), (std::vector{Made(1, {600, 900}), Made(9, {600, 900})}));

    e.ZoomOut();
    ahead.WaitUntilSettled();
    EXPECT_EQ(MadeSince(), (std::vector{Made(1, {500, 750}), Made(9, {500, 750})}));

    e.ZoomIn();
    e.ZoomIn();  // 700 x 1050: taller than the client, drawn a part at a time
    EXPECT_EQ(ahead.PagesHeld(), 0u);
    ahead.WaitUntilSettled();
    EXPECT_EQ(ahead.PagesHeld(), 0u) << "what was made at 600 x 900 meanwhile was let go";
    MadeSince();

    PageList other = pages;
    MakeColouredPages(1000, 1500, 3);
    std::swap(other, pages);
    e.LoadImageFile(folder / "other.cbz");
    EXPECT_EQ(ahead.PagesHeld(), 0u) << "the last comic's pages let go at once";
    e.SetPageList(&other);
    e.FitToWindow();
    ahead.WaitUntilSettled();
    for (const PageMakerProbe::Made& made : MadeSince())
        EXPECT_TRUE(made.path == other[1] || made.path == other[2]) << made.path;
}

struct Step {
    const char* name;
    std::function<void(mvImage&, FakeWindow&)> command;
};

// Whether the pages ahead are waited for after each command: whatever the
// timing, what the window shows is the same.
class SameAsWithoutWorkAheadTest : public EngineTest, public testing::WithParamInterface<bool> {
  protected:
    // Pages of fine stripes in each page's own colour, so that a page decoded
    // at another size, or drawn from another copy, shows in the pixels.
    void WriteStripedPage(const std::string& path, int index) {
        const uint32_t colour = PageColour(index) & 0xFFFFFF;
        WriteFileBytes(path, DrawnJpeg(1000, 1500, [&](int x, int y) {
                           return ((x + 2 * y) / 3) % 2 ? colour : 0xF0F0F0u;
                       }));
    }

    PagesAhead ahead;
};

testing::AssertionResult SameWindow(const mvImage& a, FakeWindow& windowA, const mvImage& b,
                                    FakeWindow& windowB) {
    if (a.currentIndex != b.currentIndex || a.zoomPercent != b.zoomPercent ||
        a.originX != b.originX || a.originY != b.originY || a.drawWidth != b.drawWidth ||
        a.drawHeight != b.drawHeight || a.hOffset != b.hOffset || a.vOffset != b.vOffset ||
        (a.image == nullptr) != (b.image == nullptr) ||
        (a.image != nullptr && a.image->HasPicture() != b.image->HasPicture()))
        return testing::AssertionFailure() << "the engines differ";
    for (int bar : {SB_HORZ, SB_VERT})
        if (windowA.shown[bar] != windowB.shown[bar] ||
            windowA.bars[bar].pos != windowB.bars[bar].pos ||
            windowA.bars[bar].max != windowB.bars[bar].max)
            return testing::AssertionFailure() << "bar " << bar << " differs";
    const RetainedSurface& surfaceA = windowA.Surface();
    const RetainedSurface& surfaceB = windowB.Surface();
    if (surfaceA.Width() != surfaceB.Width() || surfaceA.Height() != surfaceB.Height())
        return testing::AssertionFailure() << "the surfaces differ in size";
    for (int y = 0; y < surfaceA.Height(); ++y)
        for (int x = 0; x < surfaceA.Width(); ++x)
            if (surfaceA.PixelAt(x, y) != surfaceB.PixelAt(x, y))
                return testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
    return testing::AssertionSuccess();
}

TEST_P(SameAsWithoutWorkAheadTest, EveryCommandShowsTheSame) {
    const bool settle = GetParam();
    pages.clear();
    for (int i = 0; i < 10; ++i) {
        pages.push_back(folder / ("striped" + std::to_string(i) + ".jpg"));
        WriteStripedPage(pages.back(), i);
    }
    WriteFileBytes(pages[4], "page 5 is damaged");
    FakeWindow plainWindow(817, 600), aheadWindow(817, 600);
    mvImage plain(&plainWindow), working(&aheadWindow);
    working.WorkAheadWith(&ahead);
    plainWindow.onSize = [&](int, int) { plain.ResizeView(); };
    aheadWindow.onSize = [&](int, int) { working.ResizeView(); };
    for (mvImage* e : {&plain, &working}) {
        e->LoadImageFile(folder / "book.cbz");
        e->SetPageList(&pages);
        e->FitToWindow();
    }

    const Step steps[] = {
        {"next", [](mvImage& e, FakeWindow&) { e.NextPage(); }},
        {"next", [](mvImage& e, FakeWindow&) { e.NextPage(); }},
        {"previous", [](mvImage& e, FakeWindow&) { e.PreviousPage(); }},
        {"last", [](mvImage& e, FakeWindow&) { e.LastPage(); }},
        {"first", [](mvImage& e, FakeWindow&) { e.FirstPage(); }},
        {"next", [](mvImage& e, FakeWindow&) { e.NextPage(); }},
        {"thumb drop on 3", [](mvImage& e, FakeWindow&) { e.GoToPage(3); }},
        {"next, onto the damaged page", [](mvImage& e, FakeWindow&) { e.NextPage(); }},
        {"next", [](mvImage& e, FakeWindow&) { e.NextPage(); }},
        {"previous, onto the damaged page", [](mvImage& e, FakeWindow&) { e.PreviousPage(); }},
        {"fit the damaged page", [](mvImage& e, FakeWindow&) { e.FitPage(4); }},
        {"fit page 7", [](mvImage& e, FakeWindow&) { e.FitPage(7); }},
        {"zoom in", [](mvImage& e, FakeWindow&) { e.ZoomIn(); }},
        {"zoom in", [](mvImage& e, FakeWindow&) { e.ZoomIn(); }},
        {"next, zoomed", [](mvImage& e, FakeWindow&) { e.NextPage(); }},
        {"zoom out", [](mvImage& e, FakeWindow&) { e.ZoomOut(); }},
        {"zoom out", [](mvImage& e, FakeWindow&) { e.ZoomOut(); }},
        {"previous", [](mvImage& e, FakeWindow&) { e.PreviousPage(); }},
        {"next", [](mvImage& e, FakeWindow&) { e.NextPage(); }},
        {"resize", [](mvImage&, FakeWindow& w) { w.Resize(1017, 700); }},
        {"next", [](mvImage& e, FakeWindow&) { e.NextPage(); }},
        {"wheel down", [](mvImage& e, FakeWindow&) { e.ScrollVertical(0, SB_LINEDOWN); }},
        {"wheel up", [](mvImage& e, FakeWindow&) { e.ScrollVertical(0, SB_LINEUP); }},
        {"fit", [](mvImage& e, FakeWindow&) { e.FitToWindow(); }},
        {"last", [](mvImage& e, FakeWindow&) { e.LastPage(); }},
        {"previous", [](mvImage& e, FakeWindow&) { e.PreviousPage(); }},
    };
    for (const Step& step : steps) {
        step.command(plain, plainWindow);
        step.command(working, aheadWindow);
        if (settle) ahead.WaitUntilSettled();
        ASSERT_TRUE(SameWindow(plain, plainWindow, working, aheadWindow)) << "after " << step.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Timing, SameAsWithoutWorkAheadTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "PagesMadeBeforeEachCommand"
                                               : "PagesMadeWhenTheyMay";
                         });

}  // namespace
