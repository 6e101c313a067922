/*
 * Wraps the pages ahead's page maker: each making announces its path, waits while that path is
 * held back, makes the page, then records path and size. One mutex and condition variable guard
 * the record, the held-back set and the path in hand, so a test can wait for a making to begin and
 * then release it.
 */
#include "ahead/PageMakerProbe.h"

PagesAhead::PageMaker PageMakerProbe::Maker() {
    return [this](const std::string& path, PictureSize shown) {
        {
            std::unique_lock lock(mutex_);
            making_ = path;
            // Woken before waiting, so WaitUntilMaking sees the path even when it is held back.
            changed_.notify_all();
            changed_.wait(lock, [&] { return heldBack_.count(path) == 0; });
            making_.clear();
        }
        // Made outside the lock, so MadeSoFar and HoldBack never wait on a decode.
        std::unique_ptr<Image> page = PagesAhead::MakePage(path, shown);
        std::lock_guard lock(mutex_);
        made_.push_back(Made{path, shown});
        return page;
    };
}

std::vector<PageMakerProbe::Made> PageMakerProbe::MadeSoFar() {
    std::lock_guard lock(mutex_);
    return made_;
}

void PageMakerProbe::HoldBack(const std::string& path) {
    std::lock_guard lock(mutex_);
    heldBack_.insert(path);
}

void PageMakerProbe::Release() {
    {
        std::lock_guard lock(mutex_);
        heldBack_.clear();
    }
    // Wakes every held making to recheck its path against the now empty set.
    changed_.notify_all();
}

void PageMakerProbe::WaitUntilMaking(const std::string& path) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return making_ == path; });
}

void PrintTo(const PageMakerProbe::Made& made, std::ostream* out) {
    *out << made.path << " at " << made.shown.width << "x" << made.shown.height;
}
