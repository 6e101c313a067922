#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/CommandTarget.h"
#include "framework/WindowPlacement.h"
#include "framework/WindowStyles.h"
#include "graphics/Geometry.h"

class CDocument;
class CFrameWnd;
class CScrollView;
class CStatusBar;
struct ResourceModule;

// What the frame tells whoever made it (its document template), so that the
// frame needs to know nothing of its maker. Either may be empty: a frame made
// on its own opens nothing dropped on it and tells no one it went.
struct FrameOwnerCalls {
    // Opens a file dropped on the frame, as the File menu's Open would.
    std::function<void(const std::string& path)> openDroppedFile;
    // The frame's window was destroyed.
    std::function<void(CFrameWnd* frame)> windowDestroyed;
};

// What a frame needs to make its view, and what it tells its maker. The
// application ends the command route; the resources hold the frame's menu
// and accelerators under `resourceId`.
struct CreateContext {
    std::function<std::unique_ptr<CScrollView>()> makeView;
    CDocument* document = nullptr;
    FrameOwnerCalls owner;
    CommandTarget* application = nullptr;
    const ResourceModule* resources = nullptr;
    int resourceId = 0;
};

// The frame's menu bar, as something that can be taken away and put back.
struct Menu;

// A top-level window with the view in the middle; room for a menu, a
// toolbar and a status bar around it.
class CFrameWnd : public CommandTarget {
  public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Makes the window, loads the menu, accelerators and window icon of the
    // context's resource id (each only when the resources have one) and runs
    // OnCreate; false when OnCreate refused.
    bool LoadFrame(CreateContext& context);

    // Sends a command along the route: the view, the document, this frame,
    // the application; the first that handles it runs it. False when none did.
    bool RouteCommand(unsigned id);
    // Whether some target on the route handles `id`.
    bool IsCommandHandled(unsigned id) const;
    // Enables or disables every menu item, toolbar button and bar control by
    // whether its command is handled. Runs when a menu opens and once the
    // program is idle after a command.
    void UpdateCommandUI();

    // The resources the frame was loaded from (none for a frame made on its own).
    const ResourceModule* Resources() const { return resources_; }

    // The menu bar; null when the frame has none. Setting null takes the
    // menu away (the window keeps it); setting it again puts it back.
    Menu* GetMenu() const;
    void SetMenu(Menu* menu);

    // Moves and sizes the window: the outer rectangle, frame and title bar
    // included, in screen coordinates. The window keeps its place among the
    // desktop's windows: it is neither raised nor put above the others.
    void SetWindowPos(int x, int y, int width, int height);
    // The outer rectangle now, frame and title bar included, in screen
    // coordinates; empty when the frame has no window.
    Rect GetWindowRect() const;

    // The window style (WS_* bits). A window with neither caption nor sizing
    // border is borderless; a borderless window whose rectangle is exactly
    // one whole screen is the desktop's full-screen window on that screen:
    // above the panels, yet not above windows raised after it. Giving the
    // window its decorations back ends full screen, and the window returns
    // to the rectangle (and the maximized state) it had before.
    uint32_t GetStyle() const { return style_; }
    void SetStyle(uint32_t style);

    // Lays out the bars and the view again now, after bars or the menu were
    // shown or hidden; the view hears of its new size before this returns.
    void RecalcLayout();
    // Where the window is and how it is shown (normal, minimized, maximized).
    // False when the frame has no window.
    bool GetWindowPlacement(WindowPlacement& placement) const;
    // True while the window system is still settling the size the window
    // first shows at, so that a size it gives now is its own and never the
    // user's: from the first show until the window has first been active (a
    // tiling desktop gives a new window its tile then), and while the window
    // is fitted to a frame that could be learnt only once it was shown. A
    // window the program has maximized or made full screen no longer
    // settles: those sizes are the program's (a maximize the desktop makes
    // on its own, such as a tile, is still the desktop's).
    bool IsSettlingFirstSize() const;
    // The window-menu command that maximizes the window.
    static constexpr unsigned SC_MAXIMIZE = 0xF030;
    // Queues a window-menu command: it runs once the event loop is back,
    // after whatever shows the window now.
    void PostSysCommand(unsigned command);
    // The window system's id of the window (0 when it has none); what a
    // library outside the program needs to put its own window over this one.
    uintptr_t GetSafeHwnd() const;
    void ShowWindow();
    // True once the window is shown (and not hidden again).
    bool IsWindowVisible() const;
    void UpdateWindow();
    void ActivateFrame();
    // The close the user asks for (the window's close button): runs OnClose.
    void Close();
    bool IsWindowAlive() const;

    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;

    // The application part of the caption ("<document> - <application>").
    void SetAppTitle(const std::string& title) { appTitle_ = title; }
    const std::string& GetAppTitle() const { return appTitle_; }
    // Composes the caption from the document's title and the application title.
    void OnUpdateFrameTitle();
    // The same, once the program is idle again.
    void DelayUpdateFrameTitle();

    void DragAcceptFiles(bool accept);
    bool AcceptsDroppedFiles() const { return acceptsDrops_; }
    // Files dropped on the window: the window is activated and each file is
    // opened in turn, in the order given, through the frame's template.
    virtual void OnDropFiles(const std::vector<std::string>& paths);

    // The status bar whose pane 0 shows the frame's messages, or null.
    CStatusBar* GetMessageBar() const { return messageBar_; }
    // Shows a message in pane 0 of the message bar.
    void SetMessageText(const std::string& text);
    // Shows the idle text, "Ready", there.
    void ShowIdleMessage();
    // A menu item is highlighted or the pointer rests on a button: its prompt
    // goes to pane 0; an empty prompt (the menu closed, the pointer left)
    // brings back the idle text.
    void ShowPrompt(const std::string& prompt);

    CScrollView* GetActiveView() const { return view_.get(); }
    CDocument* GetActiveDocument() const { return document_; }

    // Destroys the window and tells the frame's template, through which the
    // application leaves its loop when its main window is gone.
    virtual bool DestroyWindow();

    struct Window;
    Window* window() const { return window_; }

    // For the bars made in this frame: a bar was created in it (one with the
    // message-bar id shows the idle text at once), or is going first.
    void AddStatusBar(CStatusBar* bar, bool messageBar);
    void ForgetStatusBar(CStatusBar* bar);

  protected:
    // Creates the view from the context. 0 to go on, -1 to fail the creation.
    virtual int OnCreate(CreateContext& context);
    // Closes the document and destroys the window.
    virtual void OnClose();

  private:
    void LayOutNow();
    // Runs `work` on this frame once the program is idle, unless the frame
    // has let go of its window by then.
    void WhenIdle(void (*work)(CFrameWnd&));
    Window* window_ = nullptr;  // owned; deleted in DestroyWindow or the destructor
    std::unique_ptr<CScrollView> view_;
    std::vector<CStatusBar*> statusBars_;  // each forgets itself when it goes first
    CStatusBar* messageBar_ = nullptr;
    CDocument* document_ = nullptr;
    FrameOwnerCalls owner_;
    CommandTarget* application_ = nullptr;
    const ResourceModule* resources_ = nullptr;
    bool commandUpdatePending_ = false;
    std::string appTitle_;
    std::string title_;
    bool acceptsDrops_ = false;
    bool titleUpdatePending_ = false;
    uint32_t style_ = WS_OVERLAPPEDWINDOW;
};
