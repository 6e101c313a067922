#pragma once

#include <condition_variable>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "graphics/PagesAhead.h"

// The pages ahead's page maker as a seam: makes pages as the reader does,
// notes every page it makes and the size, and holds back the making of the
// files it is told to until they are released, so that a test can act
// while a page is in hand, whatever the timing.
class PageMakerProbe {
  public:
    struct Made {
        std::string path;
        PictureSize shown;
        bool operator==(const Made&) const = default;
    };

    PagesAhead::PageMaker Maker();

    // Every page made so far, in order.
    std::vector<Made> MadeSoFar();

    // The making of `path` waits, once begun, until Release.
    void HoldBack(const std::string& path);
    void Release();
    // Returns once the making of `path`, held back, has begun.
    void WaitUntilMaking(const std::string& path);

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Made> made_;
    std::set<std::string> heldBack_;
    std::string making_;
};

void PrintTo(const PageMakerProbe::Made& made, std::ostream* out);
