/*
 * Test helpers that write JPEG pages into the test's temporary folder and open them in an engine
 * bound to a fake window. Open builds a new engine, loads a book path in that folder and then
 * hands over the fixture's own page list, whose address the engine keeps, so the list must outlive
 * the engine. The book builders reach their layouts through the engine's own steps. StartRecording
 * and DecodesSinceRecording bracket one operation by clearing the window's records and comparing
 * Image's global decode count.
 */
#include "engine/EngineFixture.h"

#include <iterator>

#include "graphics/Image.h"
#include "support/Colours.h"
#include "support/JpegFile.h"

namespace {

// Far enough apart that a JPEG's rounding cannot make one look like another,
// and none of them the white of the background.
constexpr uint32_t kPalette[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF,
                                 0x000000, 0x808080, 0xFF8000, 0x8000FF, 0x008000, 0x800000};

}  // namespace

// One file is written and its path repeated, so every page shares one picture; the serial number
// gives each call a new file, so a list made earlier never has its file overwritten.
void EngineTest::MakePages(int width, int height, int count, int dpiX, int dpiY, int units) {
    std::string path = folder / ("page" + std::to_string(serial++) + ".jpg");
    WriteJpeg(path, width, height, 0xFF0000, dpiX, dpiY, units);
    pages.assign(count, path);
}

void EngineTest::MakeColouredPages(int width, int height, int count) {
    pages.clear();
    for (int i = 0; i < count; ++i) {
        std::string path = folder / ("page" + std::to_string(serial++) + ".jpg");
        WriteJpeg(path, width, height, PageColour(i) & 0xFFFFFF);
        pages.push_back(path);
    }
}

uint32_t EngineTest::PageColour(int index) {
    // The palette holds only RGB, so the opaque alpha is added to compare with surface pixels;
    // indices wrap, and page 12 takes page 0's colour.
    return 0xFF000000u | kPalette[index % std::size(kPalette)];
}

mvImage& EngineTest::Open(FakeWindow& window) {
    // A second Open destroys the earlier engine, so references returned before it dangle.
    engine = std::make_unique<mvImage>(&window);
    engine->LoadImageFile(folder / "book.cbz");
    engine->SetPageList(&pages);
    return *engine;
}

mvImage& EngineTest::OpenZoomedTallBook(FakeWindow& window, int pageCount, int startIndex) {
    MakeColouredPages(1000, 1500, pageCount);
    mvImage& e = Open(window);
    e.FitToWindow();
    if (startIndex != 0) e.GoToPage(startIndex);
    e.ZoomIn();
    return e;
}

mvImage& EngineTest::OpenWideBook(FakeWindow& window) {
    MakeColouredPages(3000, 400, 3);
    mvImage& e = Open(window);
    e.ResizeView();
    e.GoToPage(1);
    return e;
}

void EngineTest::StartRecording(FakeWindow& window) {
    window.calls.clear();
    window.flushes.clear();
    decodesAtStart = Image::DecodeCount();
}

int64_t EngineTest::DecodesSinceRecording() const {
    return Image::DecodeCount() - decodesAtStart;
}

testing::AssertionResult EngineTest::ShowsPage(FakeWindow& window, int index) const {
    Rect client = window.GetClientRect();
    uint32_t pixel = window.Surface().PixelAt(client.Width() / 2, client.Height() / 2);
    if (NearColour(pixel, PageColour(index))) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "the middle of the window is " << std::hex << pixel << ", page " << std::dec << index
           << " is " << std::hex << PageColour(index);
}

Rect EngineTest::PageRect() const {
    const mvImage& e = *engine;
    int left = e.originX + e.hOffset;
    int top = e.originY + e.vOffset;
    return Rect{left, top, left + e.drawWidth, top + e.drawHeight};
}
