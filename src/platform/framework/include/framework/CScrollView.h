#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/CommandTarget.h"
#include "framework/PrintDevice.h"
#include "framework/PrintInfo.h"
#include "framework/PrintSetup.h"
#include "graphics/RetainedSurface.h"
#include "graphics/ScrollWindow.h"

class CDocument;
class CFrameWnd;

// The reader's view window: a client area with a retained surface and two
// scroll bars that are children of the view, so that showing or hiding a bar
// changes the client rectangle and delivers OnSize before the call returns.
class CScrollView : public ScrollWindow, public CommandTarget {
  public:
    CScrollView();
    ~CScrollView() override;

    // Run after each document open and for the empty document of start-up;
    // the base marks the whole view for repainting.
    virtual void OnInitialUpdate();

    // Window notifications.
    // The client area needs painting; paint it into the surface.
    virtual void OnDraw() {}
    // Before OnDraw, for the invalid part: true when the handler took care of
    // the background; otherwise it is erased to white.
    virtual bool OnEraseBkgnd() { return false; }
    // The client area changed size (device pixels).
    virtual void OnSize(int width, int height);
    // A key went down, auto-repeats included: its virtual-key code (VirtualKeys.h).
    virtual void OnKeyDown(int /*virtualKey*/) {}
    // The wheel turned: the signed delta, 120 a notch, positive away from the user.
    virtual void OnMouseWheel(int /*delta*/) {}
    // A scroll bar's notification: its scroll code (ScrollCode) and the thumb
    // position for SB_THUMBTRACK and SB_THUMBPOSITION (0 otherwise).
    virtual void OnVScroll(int /*code*/, int /*position*/) {}
    virtual void OnHScroll(int /*code*/, int /*position*/) {}
    // A timer of the view's (SetTimer) expired: its number.
    virtual void OnTimer(uintptr_t /*id*/) {}
    // The view's window is going with its frame's (closed), while the view
    // stays: what runs for the window is to stop now.
    virtual void OnDestroy() {}

    // What the view shows, in words, for screen readers and other assistive
    // technology, which cannot read the drawn surface; the view is presented
    // to them as a picture of that name. Asked whenever they ask, so it must
    // be cheap; once the view is next painted they are told it changed. The
    // base has no name.
    virtual std::string AccessibleName() const { return std::string(); }

    // Starts the view's timer `id` (not 0): OnTimer every `periodMs` while
    // the event loop runs, until KillTimer or the end of the view's window.
    // Starting a running timer again starts its period anew. Returns `id`,
    // or 0 when no timer could be started.
    uintptr_t SetTimer(uintptr_t id, unsigned periodMs);
    // False when no timer of that number ran.
    bool KillTimer(uintptr_t id);
    // The period of the running timer `id`; 0 when it does not run.
    unsigned TimerPeriod(uintptr_t id) const;

    // Runs `work` once, when the event loop next runs, unless the view's
    // window is gone by then: for what should wait until the window that is
    // being made is on screen.
    void PostToEventLoop(std::function<void()> work);

    // Hides or shows the view's window inside its frame. Keys that went to
    // the view before it was hidden go to it again once it is shown.
    void ShowWindow(bool show);
    bool IsWindowVisible() const;

    // The print command. OnPreparePrinting decides whether a job starts (the
    // base: no); a view that prints sets the page range and returns
    // DoPreparePrinting, which shows the print dialog and keeps the printer
    // chosen there in `info`. The job then runs: OnBeginPrinting; for each
    // page of the range, OnPrepareDC, which may end the job before the page,
    // then OnPrint, each page on a sheet of its own; OnEndPrinting, also after
    // a failure. A printer that fails is reported in a message box.
    void OnFilePrint();
    virtual bool OnPreparePrinting(PrintInfo& /*info*/) { return false; }
    virtual void OnBeginPrinting(PrintDevice& /*dc*/, PrintInfo& /*info*/) {}
    // The base goes on through a range with a last page, and for the first
    // page alone when the range has none.
    virtual void OnPrepareDC(PrintDevice& dc, PrintInfo& info);
    // The base prints nothing: OnDraw paints the window's surface, which is
    // the screen's, never a printer's.
    virtual void OnPrint(PrintDevice& /*dc*/, PrintInfo& /*info*/) {}
    virtual void OnEndPrinting(PrintDevice& /*dc*/, PrintInfo& /*info*/) {}
    bool DoPreparePrinting(PrintInfo& info);
    // Tests answer the print dialog through a sink, without showing it: true
    // prints to what `setup` names, false cancels. An empty sink restores the
    // dialog.
    using PrintDialogSink = std::function<bool(PrintInfo&, PrintSetup&)>;
    static PrintDialogSink SetPrintDialogSink(PrintDialogSink sink);

    // ScrollWindow
    Rect GetClientRect() const override;
    void ShowScrollBar(ScrollBarId bar, bool show) override;
    void SetScrollInfo(ScrollBarId bar, const ScrollInfo& info) override;
    void SetScrollRange(ScrollBarId bar, int min, int max) override;
    void SetScrollPos(ScrollBarId bar, int pos) override;
    RetainedSurface& Surface() override;
    void FlushSurface(const Rect& changed) override;

    // What a bar shows now; whether it is shown.
    ScrollInfo GetScrollInfo(ScrollBarId bar) const;
    bool IsScrollBarShown(ScrollBarId bar) const;

    // Marks the whole client area invalid: it is erased and painted again.
    void Invalidate();
    // Paints what is invalid now, without waiting for the event loop.
    void UpdateWindow();

    CDocument* GetDocument() const { return document_; }
    CFrameWnd* GetParentFrame() const { return frame_; }

    struct Widget;
    Widget* widget() const { return widget_; }

  private:
    friend class CFrameWnd;
    friend struct Widget;
    void Attach(CFrameWnd* frame, CDocument* document);
    // The window system's part of painting: erase and draw what is invalid.
    void PaintInvalid();
    // The client area now measures this many device pixels.
    void ClientResized(int width, int height);

    Widget* widget_ = nullptr;  // owned by the frame's window once attached
    CFrameWnd* frame_ = nullptr;
    CDocument* document_ = nullptr;
    RetainedSurface surface_;
    ScrollInfo bars_[2];
    bool barShown_[2] = {false, false};
    bool invalid_ = true;
    bool inPaint_ = false;
};
