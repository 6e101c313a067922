#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/Geometry.h"

class CFrameWnd;
class ChildWindow;

// Pane style bits, in the numbering the program's calls are written in.
// A pane without borders draws no sunken frame around its text.
constexpr unsigned SBPS_NOBORDERS = 0x0100;
// A stretching pane takes the width the fixed panes leave free.
constexpr unsigned SBPS_STRETCH = 0x0800;

// A frame's status bar: a row of panes along the bottom edge, laid out left
// to right, each with an id, a style, a width in pixels and a text. Pane 0 is
// the message pane; it stretches over the free width, and a frame whose bar
// has the message-bar id shows its idle text and prompts there. Child
// controls (ChildWindow) may live inside the bar.
class CStatusBar {
  public:
    // The id that makes a bar its frame's message bar.
    static constexpr unsigned kMessageBarId = 59393;

    CStatusBar();
    virtual ~CStatusBar();
    CStatusBar(const CStatusBar&) = delete;
    CStatusBar& operator=(const CStatusBar&) = delete;

    // Makes the bar's window at the bottom of the frame. False without a frame window.
    bool Create(CFrameWnd* parent, unsigned id = kMessageBarId);
    bool IsCreated() const;
    // The frame the bar was created in; null once that frame is gone.
    CFrameWnd* GetParentFrame() const { return parent_; }

    // Rebuilds the panes, one per id, with empty texts and width 0; a pane 0
    // of id 0 is the message pane, without borders and stretching. A message
    // bar shows its frame's idle text. False without a window.
    bool SetIndicators(const std::vector<unsigned>& ids);
    int GetCount() const;
    // The index of the pane with this id, or -1.
    int CommandToIndex(unsigned id) const;

    // Id, style and width of a pane; all 0 for an index outside the bar.
    void GetPaneInfo(int index, unsigned& id, unsigned& style, int& width) const;
    // An index outside the bar is ignored.
    void SetPaneInfo(int index, unsigned id, unsigned style, int width);
    unsigned GetPaneStyle(int index) const;
    void SetPaneStyle(int index, unsigned style);

    // With `update`, the pane is redrawn at once. False for an index outside the bar.
    bool SetPaneText(int index, const std::string& text, bool update = true);
    std::string GetPaneText(int index) const;

    // The pane's rectangle in the bar's client coordinates; empty when there
    // is no such pane or no window.
    Rect GetItemRect(int index) const;
    // The bar's border measures: the border left and right of the panes, the
    // border above and below them, and the gap between two panes.
    void GetBorders(int& horizontal, int& vertical, int& spacing) const;

    // Off, the bar is not repainted until it is switched on again; a change
    // of many panes then shows at once instead of step by step.
    void SetRedraw(bool redraw);
    // Marks the whole bar for repainting (the background beneath is always
    // repainted with it).
    void Invalidate(bool erase = true);

    void ShowWindow(bool show);
    bool IsWindowVisible() const;

    // Enables each control on the bar whose command some target on the
    // frame's route handles, and disables the others.
    void UpdateControls();

    // The toolkit bar, known inside the platform layer only.
    struct Widgets;
    Widgets* widgets() const { return widgets_.get(); }

    // For the bar's own window: it took this size, so OnSize runs.
    void SizeChangedTo(int width, int height) { OnSize(0, width, height); }
    // For the frame: runs OnSize now if the bar's size changed since it last
    // ran, since a hidden window is resized by its frame's layout without
    // being told; and the frame is going before the bar.
    void ReportSizeNow();
    void ForgetFrame() { parent_ = nullptr; }
    // For the controls made on the bar: one joins it, one leaves it.
    void AddChild(ChildWindow* child);
    void RemoveChild(ChildWindow* child);

  protected:
    // The bar changed size; the pane rectangles are already laid out for the
    // new size. `type` is 0, a plain resize.
    virtual void OnSize(int /*type*/, int /*width*/, int /*height*/) {}

  private:
    struct Pane {
        unsigned id = 0;
        unsigned style = 0;
        int width = 0;
        std::string text;
    };

    CFrameWnd* parent_ = nullptr;  // cleared when the frame goes first
    std::unique_ptr<Widgets> widgets_;
    std::vector<Pane> panes_;
    std::vector<ChildWindow*> children_;  // each clears itself when it goes first
};
