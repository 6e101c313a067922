// Pages made ready on the worker thread: made once each, at the size asked
// for, no more than two held; what is no longer wanted is let go without
// anything waiting for it; taking a page never waits; and the thread is gone
// with the object, also while a page is in hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "ahead/PageMakerProbe.h"
#include "graphics/DrawingSurface.h"
#include "graphics/PagesAhead.h"
#include "support/FileBytes.h"
#include "support/JpegFile.h"
#include "support/TempFolder.h"
#include "windowless/FakeWindow.h"

namespace {

constexpr PictureSize kShown{45, 67};
constexpr PictureSize kLarger{90, 135};

size_t ThreadsOfThisProcess() {
    size_t count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

class PagesAheadTest : public testing::Test {
  protected:
    PagesAheadTest() {
        for (int i = 0; i < 4; ++i) {
            pages.push_back(PagesAhead::Page{i, folder / ("page" + std::to_string(i) + ".jpg")});
            WriteJpeg(pages.back().path, 180, 270, 0x102030 * (i + 1));
        }
    }

    PagesAhead::Page& Page(int index) { return pages[index]; }
    PageMakerProbe::Made Made(int index, PictureSize shown) {
        return PageMakerProbe::Made{pages[index].path, shown};
    }

    TempFolder folder;
    std::vector<PagesAhead::Page> pages;
    PageMakerProbe probe;
};

TEST_F(PagesAheadTest, MakesEachWantedPageOnceShrunkToTheShownSize) {
    PagesAhead ahead(probe.Maker());
    ahead.Want({Page(1), Page(0)}, kShown);
    ahead.WaitUntilSettled();
    EXPECT_EQ(probe.MadeSoFar(), (std::vector{Made(1, kShown), Made(0, kShown)}));
    EXPECT_EQ(ahead.PagesHeld(), 2u);

    const int64_t decodes = Image::DecodeCount();
    std::unique_ptr<Image> taken = ahead.Take(Page(1));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->DecodedSize(), kShown) << "held at the size it is shown, nothing more";
    EXPECT_EQ(taken->Width(), 180) << "the page's own size";
    EXPECT_EQ(Image::DecodeCount(), decodes + 1) << "taken, it counts as the page's decode";
    EXPECT_EQ(ahead.Take(Page(1)), nullptr) << "taken once";

    // Asked for again, nothing is made again: page 0 is held, page 1 was shown.
    ahead.Want({Page(0)}, kShown);
    ahead.WaitUntilSettled();
    EXPECT_EQ(probe.MadeSoFar().size(), 2u);
}

TEST_F(PagesAheadTest, HoldsNoMoreThanTwoAndLetsGoWhatIsNoLongerWanted) {
    PagesAhead ahead(probe.Maker());
    ahead.Want({Page(0), Page(1), Page(2)}, kShown);
    ahead.WaitUntilSettled();
    EXPECT_EQ(probe.MadeSoFar(), (std::vector{Made(0, kShown), Made(1, kShown)}));
    EXPECT_EQ(ahead.PagesHeld(), 2u);

    ahead.Want({Page(1), Page(2)}, kShown);
    EXPECT_EQ(ahead.Take(Page(0)), nullptr) << "page 0 let go at once";
    ahead.WaitUntilSettled();
    EXPECT_EQ(probe.MadeSoFar().back(), Made(2, kShown)) << "only page 2 made";
    EXPECT_EQ(probe.MadeSoFar().size(), 3u);
    EXPECT_EQ(ahead.PagesHeld(), 2u);

    ahead.Want({}, kShown);
    EXPECT_EQ(ahead.PagesHeld(), 0u);
}

// The view was resized or zoomed: pages of the old size are of no use.
TEST_F(PagesAheadTest, ANewSizeLetsThePagesGoAndMakesThemAgain) {
    PagesAhead ahead(probe.Maker());
    ahead.Want({Page(0), Page(1)}, kShown);
    ahead.WaitUntilSettled();
    ahead.Want({Page(0), Page(1)}, kLarger);
    ahead.WaitUntilSettled();
    EXPECT_EQ(probe.MadeSoFar(),
              (std::vector{Made(0, kShown), Made(1, kShown), Made(0, kLarger), Made(1, kLarger)}));
    std::unique_ptr<Image> taken = ahead.Take(Page(0));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->DecodedSize(), kLarger);
}

// The view was resized or zoomed while a page was in hand: that page, made
// for the old size, is let go once made, and is made again at the new one.
TEST_F(PagesAheadTest, APageInHandForTheOldSizeIsLetGoOnceMade) {
    PagesAhead ahead(probe.Maker());
    probe.HoldBack(Page(0).path);
    ahead.Want({Page(0)}, kShown);
    probe.WaitUntilMaking(Page(0).path);

    ahead.Want({Page(0)}, kLarger);
    probe.Release();
    ahead.WaitUntilSettled();
    EXPECT_EQ(probe.MadeSoFar(), (std::vector{Made(0, kShown), Made(0, kLarger)}));
    EXPECT_EQ(ahead.PagesHeld(), 1u);
    std::unique_ptr<Image> taken = ahead.Take(Page(0));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->DecodedSize(), kLarger);
}

// A new comic: everything goes at once, and the page in hand is let go when
// it is finished; nobody waits for it.
TEST_F(PagesAheadTest, ForgettingWaitsForNothingAndKeepsNothingOfBefore) {
    PagesAhead ahead(probe.Maker());
    probe.HoldBack(Page(0).path);
    ahead.Want({Page(0), Page(1)}, kShown);
    probe.WaitUntilMaking(Page(0).path);

    ahead.Forget();  // would never return if it waited for page 0
    EXPECT_EQ(ahead.PagesHeld(), 0u);
    probe.Release();
    ahead.WaitUntilSettled();
    EXPECT_EQ(ahead.PagesHeld(), 0u);
    EXPECT_EQ(ahead.Take(Page(0)), nullptr);
    EXPECT_EQ(probe.MadeSoFar(), (std::vector{Made(0, kShown)})) << "page 1 never begun";
}

// Nothing is waited for, not even the page in hand: the worker yields to the
// rest of the machine, and the caller decodes the page itself.
TEST_F(PagesAheadTest, TakingWaitsForNoPageNotEvenTheOneInHand) {
    PagesAhead ahead(probe.Maker());
    probe.HoldBack(Page(0).path);
    ahead.Want({Page(0), Page(1)}, kShown);
    probe.WaitUntilMaking(Page(0).path);

    // Either would never return if it waited for page 0.
    EXPECT_EQ(ahead.Take(Page(1)), nullptr);
    EXPECT_EQ(ahead.Take(Page(0)), nullptr);
    probe.Release();
    ahead.WaitUntilSettled();
    std::unique_ptr<Image> taken = ahead.Take(Page(0));
    ASSERT_NE(taken, nullptr) << "made once finished, as it is still wanted";
    EXPECT_EQ(taken->DecodedSize(), kShown);
}

// The page leaving the screen is already at the size shown: held as it is,
// it need not be made.
TEST_F(PagesAheadTest, KeepsTheCopyOfAPageShownAtThatSize) {
    PagesAhead ahead(probe.Maker());
    ahead.Want({Page(2)}, kShown);
    ahead.WaitUntilSettled();
    FakeWindow window(300, 300);
    for (const PictureSize shown : {kShown, kLarger}) {
        auto shownPage = std::make_unique<Image>(Page(1).path, ShownSize::Exactly(kShown));
        DrawingSurface(window).DrawImage(shownPage.get(), Rect{0, 0, kShown.width, kShown.height});
        ahead.Keep(Page(1), shown, std::move(shownPage));
    }
    ahead.Want({Page(1), Page(2)}, kShown);
    ahead.WaitUntilSettled();
    EXPECT_EQ(probe.MadeSoFar(), (std::vector{Made(2, kShown)})) << "page 1 was kept, not made";
    std::unique_ptr<Image> kept = ahead.Take(Page(1));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->DecodedSize(), kShown);
}

// The same blank as when it is decoded to be shown: a page without a picture.
TEST_F(PagesAheadTest, AnUndecodablePageIsMadeWithoutAPicture) {
    WriteFileBytes(Page(3).path, "not a picture at all");
    PagesAhead ahead(probe.Maker());
    ahead.Want({Page(3)}, kShown);
    ahead.WaitUntilSettled();
    std::unique_ptr<Image> taken = ahead.Take(Page(3));
    ASSERT_NE(taken, nullptr);
    EXPECT_FALSE(taken->HasPicture());
    EXPECT_EQ(taken->Width(), 0);
}

// The reader closes while a page is being made: the object waits only for
// that page, and no thread is left.
TEST_F(PagesAheadTest, NoThreadOutlivesTheObjectEvenWithAPageInHand) {
    const size_t threadsBefore = ThreadsOfThisProcess();
    std::optional<std::thread> release;
    {
        PagesAhead ahead(probe.Maker());
        probe.HoldBack(Page(0).path);
        ahead.Want({Page(0)}, kShown);
        probe.WaitUntilMaking(Page(0).path);
        EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore + 1);
        release.emplace([&] { probe.Release(); });
    }
    release->join();
    EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore);
    EXPECT_EQ(probe.MadeSoFar(), (std::vector{Made(0, kShown)}));
}

}  // namespace
