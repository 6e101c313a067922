#pragma once

class ChildWindow;

// One control hosted in a status bar pane. The pane is known by its id, not
// its index: indexes change when panes are inserted.
struct MPCStatusBarPaneControlInfo {
    ChildWindow* control = nullptr;
    unsigned paneId = 0;
    // The bar destroys and frees an owned control when the bar goes.
    bool owned = true;
};
