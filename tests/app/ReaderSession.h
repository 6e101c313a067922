#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/CPanelvueApp.h"
#include "framework/MessageBox.h"
#include "graphics/Geometry.h"
#include "support/ComicFile.h"

class CFrameWnd;
class CPanelvueView;
class mvImage;

// A running reader on the offscreen platform, started the way the program
// starts, with every message box caught instead of shown.
class ReaderSession {
  public:
    ReaderSession();
    ~ReaderSession();

    // InitInstance with these program arguments; its result.
    bool Start(std::vector<std::string> arguments = {});

    // The window the reading tests read in: at the screen's corner, wide
    // enough for the whole toolbar, and shorter than a fitted page's book.
    static constexpr Rect kReadingWindow{0, 0, 820, 700};

    // The start of a test that reads: makes the comic `archive` of `pages`,
    // starts the reader on it, gives the window `window`'s place and size
    // (none: where and as large as the program made it) and lets the page
    // settle. Whether a page is shown.
    bool OpenComic(const std::string& archive, const std::vector<SolidPage>& pages,
                   const std::optional<Rect>& window = kReadingWindow);

    // What the program does with these arguments before the toolkit starts.
    void BeforeToolkit(const std::vector<std::string>& arguments);

    // Lets queued work run (title updates, paints, deferred deletes).
    static void ProcessEvents();

    CPanelvueApp app;
    std::vector<MessageBoxRequest> messages;

    CFrameWnd* Frame() const;
    CPanelvueView* View() const;
    // The view's display engine; only once a comic is open.
    mvImage& Engine() const;
    std::string Title() const;
    // The colour of one pixel of the view's surface, 0xAARRGGBB.
    uint32_t Pixel(int x, int y) const;
};
