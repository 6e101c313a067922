#pragma once

#include <deque>
#include <string>
#include <vector>

#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

// A home folder of its own, with the data, config and cache folders inside it
// (made at once, or left for the program to make), and a runtime folder of
// its own beside it, all removed with everything in them when the object
// goes. The runtime folder is never left to the program: the toolkit makes
// it wherever it is missing, which would put a folder in the home that the
// program did not make. A test points this process at it;
// a benchmark hands Environment() to the programs it starts; either way the
// run touches nothing of the user's and sees nothing of another run's.
class ScratchHome {
  public:
    // Whether the folders inside exist from the start. Tests of the
    // program making them (and of what else appears) start without them.
    enum class Folders { Made, LeftToTheProgram };
    // Whether this process's HOME and XDG_*_HOME/_DIR name the home while the
    // object lives, or only what Environment() gives to other programs does.
    enum class Scope { ThisProcess, OtherProcessesOnly };

    explicit ScratchHome(Folders folders = Folders::Made, Scope scope = Scope::ThisProcess);
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

    const std::string& path() const { return temp_.path(); }
    std::string operator/(const std::string& name) const { return temp_ / name; }

    std::string DataFolder() const { return temp_ / "data"; }
    std::string ConfigFolder() const { return temp_ / "config"; }
    std::string CacheFolder() const { return temp_ / "cache"; }
    const std::string& RuntimeFolder() const { return runtime_.path(); }

    // NAME=value settings that point a program at this home.
    std::vector<std::string> Environment() const;

    // Copies what the reader leaves at its first start from `earlier`: what
    // it registers with the desktop (its desktop entry, icons and list of
    // file handlers) and its settings (the window's placement), so that a
    // start in this home is a later start, as every day's is.
    void TakeFirstStartLeftovers(const ScratchHome& earlier) const;

  private:
    TempFolder temp_;
    TempFolder runtime_;
    std::deque<ScopedEnvironment> pointed_;
};
