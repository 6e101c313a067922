#include "graphics/PagesAhead.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <algorithm>
#include <utility>

#include "graphics/DecoderReductions.h"
#include "graphics/ImagePicture.h"
#include "graphics/PictureDecoding.h"
#include "system/Trace.h"

namespace {

// The worker thread's niceness: it yields to the program's other threads and
// processes whenever they want a processor, yet gets one on an idle machine.
constexpr int kWorkerNice = 10;
// What the thread is called in the system's lists of threads (at most 15
// characters).
constexpr const char* kWorkerName = "pages ahead";

}  // namespace

std::unique_ptr<Image> PagesAhead::MakePage(const std::string& path, PictureSize shown) {
    auto picture = std::make_unique<Image::Picture>();
    if (DecodePictureFile(path, *picture, ShownSize::Exactly(shown)) && !shown.IsEmpty()) {
        picture->ScaledCopy(shown.width, shown.height);
        picture->KeepOnlyCopyAt(shown);
    }
    return std::make_unique<Image>(std::move(picture), path);
}

PagesAhead::PagesAhead(PageMaker maker)
    : maker_(std::move(maker)), gateKeeper_(std::make_unique<QObject>()) {}

void PagesAhead::MakePagesWith(PageMaker maker) {
    std::lock_guard lock(mutex_);
    maker_ = std::move(maker);
}

PagesAhead::~PagesAhead() {
    Stop();
}

void PagesAhead::Stop() {
    Forget();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
    std::vector<std::unique_ptr<Image>> gone;
    std::lock_guard lock(mutex_);
    gone = std::exchange(letGo_, {});
    stopping_ = false;
}

void PagesAhead::Want(std::vector<Page> pages, PictureSize shown) {
    if (pages.size() > kMaxPages) pages.resize(kMaxPages);
    std::vector<Held> unwanted;
    {
        std::lock_guard lock(mutex_);
        if (pages == wanted_ && shown == shown_) return;
        // Pages held at another size are of no use at this one.
        if (shown != shown_) unwanted = std::exchange(held_, {});
        wanted_ = std::move(pages);
        shown_ = shown;
        givenUp_.clear();
        for (Held& held : TakeUnwanted()) unwanted.push_back(std::move(held));
        if (!worker_.joinable() && !wanted_.empty()) worker_ = std::thread(&PagesAhead::Run, this);
        // Asked from within an event of the interface thread (a key, a
        // wheel turn, the slide show's timer), whose page is yet to be
        // painted and flushed: the work begins once that event is done.
        QThread* asking = QThread::currentThread();
        if (gateOpen_ && asking == gateKeeper_->thread() && asking->loopLevel() > 0) {
            gateOpen_ = false;
            QMetaObject::invokeMethod(
                gateKeeper_.get(), [this] { OpenGate(); }, Qt::QueuedConnection);
        }
    }
    changed_.notify_all();
}

void PagesAhead::OpenGate() {
    {
        std::lock_guard lock(mutex_);
        if (gateOpen_) return;
        gateOpen_ = true;
    }
    changed_.notify_all();
}

void PagesAhead::Keep(const Page& page, PictureSize shown, std::unique_ptr<Image> image) {
    if (image == nullptr) return;
    bool madeAtThisSize = false;
    {
        // Held only at the size pages are made at, and only while pages are
        // made ahead at all: for a page zoomed past the window nothing is,
        // and the next Want would let this one go at once. The size and the
        // pages wanted change only on this thread (Want), so this holds below.
        std::lock_guard lock(mutex_);
        madeAtThisSize = shown == shown_ && !wanted_.empty();
    }
    if (!madeAtThisSize) {
        LetGoOnTheWorker(std::move(image));
        return;
    }
    // Only a page made ahead itself, or decoded as one made afresh is, so
    // that a page looks the same whichever way it came to the screen (one
    // decoded whole for a zoom would be shrunk from more detail).
    const PictureSize whole{image->Width(), image->Height()};
    const PictureSize decoded = image->DecodedSize();
    if (decoded != shown &&
        decoded != SmallestCoveringDecode(whole, shown, DecoderReductions::Halvings)) {
        LetGoOnTheWorker(std::move(image));
        return;
    }
    // The decoded pixels beside the copy are let go on the worker as well:
    // freeing megabytes takes the interface thread a good part of a turn.
    auto decodedPixels = std::make_unique<Image::Picture>();
    decodedPixels->pixels = image->picture().pixels;
    if (!image->picture().KeepOnlyCopyAt(shown)) {
        LetGoOnTheWorker(std::move(image));
        return;
    }
    LetGoOnTheWorker(std::make_unique<Image>(std::move(decodedPixels), std::string()));
    std::vector<Held> unwanted;
    {
        std::lock_guard lock(mutex_);
        std::erase_if(held_, [&](const Held& held) { return held.page == page; });
        held_.push_back(Held{page, std::move(image)});
        // Until the next Want says which pages go, one more than the pages
        // wanted may be held; beyond that the oldest unwanted one goes.
        while (held_.size() > kMaxPages + 1) {
            auto gone = std::find_if(held_.begin(), held_.end(),
                                     [this](const Held& held) { return !IsWanted(held.page); });
            if (gone == held_.end()) gone = held_.begin();
            unwanted.push_back(std::move(*gone));
            held_.erase(gone);
        }
    }
}

std::unique_ptr<Image> PagesAhead::Take(const Page& page) {
    std::vector<std::unique_ptr<Image>> gone;
    std::lock_guard lock(mutex_);
    auto held =
        std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.page == page; });
    if (held == held_.end()) {
        // The page is decoded next, on this thread: what waits to be let go
        // goes first, so that the decode can take its memory.
        gone = std::exchange(letGo_, {});
        return nullptr;
    }
    std::unique_ptr<Image> image = std::move(held->image);
    held_.erase(held);
    // Shown now, no longer ahead: it is not made again.
    std::erase(wanted_, page);
    ++Image::Picture::decodes;
    TraceEvent("picture-taken");
    return image;
}

void PagesAhead::Forget() {
    std::vector<Held> gone;
    {
        std::lock_guard lock(mutex_);
        ++epoch_;
        wanted_.clear();
        givenUp_.clear();
        gone = std::exchange(held_, {});
    }
    changed_.notify_all();
}

void PagesAhead::WaitUntilSettled() {
    OpenGate();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopping_ || IsSettled(); });
}

size_t PagesAhead::PagesHeld() {
    std::lock_guard lock(mutex_);
    return held_.size();
}

void PagesAhead::LetGoOnTheWorker(std::unique_ptr<Image> image) {
    {
        std::lock_guard lock(mutex_);
        // Without a worker (none wanted yet, or stopped) it goes here and now.
        if (!worker_.joinable() || stopping_) return;
        letGo_.push_back(std::move(image));
    }
    changed_.notify_all();
}

bool PagesAhead::WaitsForTheAskingEvent() {
    std::lock_guard lock(mutex_);
    return !gateOpen_;
}

void PagesAhead::Run() {
    // Behind the interface thread, and behind the display server it hands
    // each page to: a page made ahead must never slow the page shown.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNice);
    TraceThisThreadAs("ahead");
    pthread_setname_np(pthread_self(), kWorkerName);
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (gateOpen_ && !letGo_.empty()) {
            std::vector<std::unique_ptr<Image>> gone = std::exchange(letGo_, {});
            lock.unlock();
            gone.clear();
            lock.lock();
            continue;
        }
        const std::optional<Page> next = NextToMake();
        if (!next) {
            changed_.notify_all();  // settled
            changed_.wait(lock);
            continue;
        }
        making_ = next;
        const PictureSize shown = shown_;
        const int epoch = epoch_;
        const PageMaker maker = maker_;
        lock.unlock();
        std::unique_ptr<Image> image;
        try {
            image = maker(next->path, shown);
        } catch (...) {
            image = nullptr;  // out of memory, say: the page is decoded when it is shown
        }
        lock.lock();
        making_.reset();
        if (image == nullptr) {
            givenUp_.push_back(*next);
        } else if (epoch == epoch_ && shown == shown_ && IsWanted(*next)) {
            held_.push_back(Held{*next, std::move(image)});
        } else {
            lock.unlock();
            image.reset();  // made for nothing: let go outside the lock
            lock.lock();
        }
        changed_.notify_all();
    }
}

std::optional<PagesAhead::Page> PagesAhead::NextToMake() const {
    if (!gateOpen_) return std::nullopt;
    for (const Page& page : wanted_) {
        const auto same = [&](const Page& other) { return other == page; };
        if (std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return same(h.page); }) ||
            std::any_of(givenUp_.begin(), givenUp_.end(), same) || (making_ && same(*making_)))
            continue;
        return page;
    }
    return std::nullopt;
}

bool PagesAhead::IsWanted(const Page& page) const {
    return std::find(wanted_.begin(), wanted_.end(), page) != wanted_.end();
}

bool PagesAhead::IsSettled() const {
    return !making_ && !NextToMake();
}

std::vector<PagesAhead::Held> PagesAhead::TakeUnwanted() {
    std::vector<Held> unwanted;
    for (auto held = held_.begin(); held != held_.end();) {
        if (IsWanted(held->page)) {
            ++held;
            continue;
        }
        unwanted.push_back(std::move(*held));
        held = held_.erase(held);
    }
    return unwanted;
}
