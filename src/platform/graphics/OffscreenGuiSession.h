#pragma once

// Inside the platform layer only: the toolkit's graphics application for a
// program that has made none.

#include <QGuiApplication>
#include <memory>

// While it lives, a graphics application object exists: the program's own, or
// one made here on the offscreen platform, so that no display is needed.
// Drawing text aborts the process without one.
class OffscreenGuiSession {
  public:
    OffscreenGuiSession();
    ~OffscreenGuiSession();
    OffscreenGuiSession(const OffscreenGuiSession&) = delete;
    OffscreenGuiSession& operator=(const OffscreenGuiSession&) = delete;

    // False when the program has an application object without graphics (a
    // console one): a second cannot be made beside it.
    bool Usable() const;

  private:
    // The toolkit keeps pointers into the arguments for the application's life.
    char programName_[9] = "panelvue";
    char platformOption_[10] = "-platform";
    char platformName_[10] = "offscreen";
    char* arguments_[4] = {programName_, platformOption_, platformName_, nullptr};
    int argumentCount_ = 3;
    std::unique_ptr<QGuiApplication> ownApplication_;
};
