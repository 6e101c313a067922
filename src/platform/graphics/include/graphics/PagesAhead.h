#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "graphics/Image.h"
#include "graphics/PictureSize.h"

class QObject;

// Pages made ready on a thread of their own before they are asked for, each
// decoded no larger than needed and shrunk to the size it is going to be
// shown at, so that showing one is only a copy. What is made ready is what
// was last wanted; a page made for anything else is let go, and no more
// than kMaxPages are held at once, each at the size it is shown.
//
// The thread starts with the first page wanted and ends with Stop or the
// object, which then wait for the page in hand, if any, to be finished.
class PagesAhead {
  public:
    static constexpr size_t kMaxPages = 2;

    // A page of the book: its place, and its file.
    struct Page {
        int index = 0;
        std::string path;
        bool operator==(const Page&) const = default;
    };

    // Makes a page ready: decoded for, and shrunk to, `shown`. Runs on the
    // worker thread. Tests count the pages made with one of their own.
    using PageMaker =
        std::function<std::unique_ptr<Image>(const std::string& path, PictureSize shown)>;
    // The page maker the reader uses: decoded no larger than needed, shrunk
    // by area averaging; a file that gives no picture gives a page without one.
    static std::unique_ptr<Image> MakePage(const std::string& path, PictureSize shown);

    explicit PagesAhead(PageMaker maker = &PagesAhead::MakePage);
    ~PagesAhead();
    PagesAhead(const PagesAhead&) = delete;
    PagesAhead& operator=(const PagesAhead&) = delete;

    // Makes the pages begun from now on with `maker`: for tests of the
    // reader, whose pages ahead are made before a test can give its own.
    void MakePagesWith(PageMaker maker);

    // The pages to have ready next, the most wanted first (only the first
    // kMaxPages count), each for `shown`. Pages held for anything else are
    // let go, and a page being made for anything else is let go once made;
    // nothing already held is made again. An empty list lets everything go.
    // Wanted from within an event of the interface thread's event loop, the
    // making begins once that event is done, so that the page it turned to
    // is painted and handed to the display server first.
    void Want(std::vector<Page> pages, PictureSize shown);

    // Holds `image`, a page already made at `shown` (the page leaving the
    // screen), as if it had been made ahead, while the next Want lists it.
    // Only its copy at that size is held; without one, or when it was decoded
    // at another size than a page made afresh is, it is let go.
    void Keep(const Page& page, PictureSize shown, std::unique_ptr<Image> image);

    // The page when it is held, null otherwise. Nothing is waited for, not
    // even the page when it is being made right now: the worker yields to
    // everything else, and on a busy machine it may be a while before it is
    // done. A page taken is no longer wanted, and counts as the decode of a
    // page shown (Image::DecodeCount). A page not held is decoded by the
    // caller: what was waiting to be let go on the worker is let go first.
    std::unique_ptr<Image> Take(const Page& page);

    // Lets every page go at once (the comic is closed): a page in the making
    // is let go once made, and nothing waits for it.
    void Forget();

    // Lets every page go and ends the thread, waiting for the page in hand,
    // if any (the window has closed). The next Want starts it again.
    void Stop();

    // Returns once every page wanted is held, or could not be made: for tests
    // and benchmarks, which wait for the work ahead rather than for a time.
    void WaitUntilSettled();

    // How many pages are held now.
    size_t PagesHeld();

    // True while the work last wanted waits for the event that wanted it
    // to be done (see Want).
    bool WaitsForTheAskingEvent();

  private:
    struct Held {
        Page page;
        std::unique_ptr<Image> image;
    };

    void Run();
    // Hands `image` to the worker to be let go, when there is one.
    void LetGoOnTheWorker(std::unique_ptr<Image> image);
    // Lets the worker begin what was last wanted (see Want).
    void OpenGate();
    // The first page wanted that is neither held nor being made.
    std::optional<Page> NextToMake() const;
    bool IsWanted(const Page& page) const;
    bool IsSettled() const;
    // Moves out what is held for pages no longer wanted (let go by the
    // caller, outside the lock).
    std::vector<Held> TakeUnwanted();

    PageMaker maker_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Page> wanted_;
    PictureSize shown_;
    std::vector<Held> held_;
    std::optional<Page> making_;
    // Pages whose making failed (memory ran out): left to be decoded when
    // shown, until the pages wanted change.
    std::vector<Page> givenUp_;
    // Counts the Forgets: a page made before the latest is let go.
    int epoch_ = 0;
    bool stopping_ = false;
    // Closed from a Want on the interface thread until its event is
    // handled: the page just asked for is painted and handed to the display
    // server before the worker takes a processor or memory bandwidth.
    bool gateOpen_ = true;
    std::unique_ptr<QObject> gateKeeper_;
    // Pages, and pixels of pages, that left the screen, to be let go on the
    // worker when the gate is open.
    std::vector<std::unique_ptr<Image>> letGo_;
    std::thread worker_;
};
