#pragma once

// Inside the platform layer only: the numbered timers of one window.

#include <QObject>
#include <cstdint>
#include <map>

// A window's timers by the number the program gives them, run on the
// toolkit's timers of the window's widget: they tick only while the event
// loop runs (also a modal dialog's) and end with the widget.
class WindowTimers {
  public:
    explicit WindowTimers(QObject* owner) : owner_(owner) {}

    // Starts timer `id` (not 0) with this period, in place of a running one
    // of the same number, so that its period counts anew. Returns `id`, or 0
    // when it could not be started.
    uintptr_t Start(uintptr_t id, unsigned periodMs);
    // False when no timer of that number ran.
    bool Stop(uintptr_t id);
    // The period of the running timer `id`; 0 when it does not run.
    unsigned Period(uintptr_t id) const;
    // The program's number of the toolkit's timer `toolkitId`; 0 when it is
    // not one of these.
    uintptr_t IdOf(int toolkitId) const;

  private:
    struct Running {
        int toolkitId;
        unsigned periodMs;
    };
    QObject* owner_;
    std::map<uintptr_t, Running> running_;
};
