#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A home folder of its own for one run of the reader, with the data, config,
// cache and runtime folders inside it, so that the run touches nothing of the
// user's. It is removed with everything in it, the reader's work folders
// included, when the object goes.
class ScratchHome {
  public:
    ScratchHome();
    ~ScratchHome();
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Copies what the reader leaves at its first start from `earlier`: what
    // it registers with the desktop (its desktop entry, icons and list of
    // file handlers) and its settings (the window's placement), so that a
    // start in this home is a later start, as every day's is.
    void TakeFirstStartLeftovers(const ScratchHome& earlier) const;

    // NAME=value settings that point a program at this home.
    std::vector<std::string> Environment() const;

  private:
    std::filesystem::path path_;
};
