#pragma once

#include <memory>
#include <vector>

#include "frame/MPCStatusBarPaneControlInfo.h"
#include "framework/CStatusBar.h"

class ChildWindow;

// The main window's status bar: a status bar that takes a new pane without
// losing the other panes' settings, and hosts controls in panes, keeping
// each on its pane as the bar is resized.
class MPCStatusBar : public CStatusBar {
  public:
    MPCStatusBar();
    // Destroys and frees the owned controls; the others are left alone.
    ~MPCStatusBar() override;

    // Adds a pane of id `paneId` at index `position` (0 up to the pane
    // count; a bar without panes takes it anywhere), 50 pixels wide, without
    // text; every other pane keeps its id, style, width and text. False, and
    // nothing changes, when the bar has a pane of that id already or the
    // position lies outside the bar.
    bool InsertPane(int position, unsigned paneId);
    // Sets the width of the pane at `index`, keeping its id and style.
    void ChangePaneWidth(int index, int width);
    // Hosts `control`, a child of this bar, in the pane of id `paneId`.
    // False when that pane hosts a control already or the bar has no such pane.
    bool AttachControl(ChildWindow* control, unsigned paneId, bool owned);
    // Moves every hosted control onto its pane.
    void LayoutControls();

  protected:
    void OnSize(int type, int width, int height) override;

  private:
    std::vector<std::unique_ptr<MPCStatusBarPaneControlInfo>> controls_;
};
