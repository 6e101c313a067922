#include "frame/MPCStatusBar.h"

#include <algorithm>

#include "frame/MPCStatusBarPane.h"
#include "framework/ChildWindow.h"

namespace {

// A new pane's width until its owner gives it one.
constexpr int kNewPaneWidth = 50;

}  // namespace

MPCStatusBar::MPCStatusBar() = default;

MPCStatusBar::~MPCStatusBar() {
    for (auto& info : controls_)
        if (info->owned && info->control != nullptr) delete info->control;
}

bool MPCStatusBar::InsertPane(int position, unsigned paneId) {
    std::vector<MPCStatusBarPane> panes;
    for (int i = 0; i < GetCount(); ++i) {
        MPCStatusBarPane pane;
        GetPaneInfo(i, pane.id, pane.style, pane.width);
        pane.text = GetPaneText(i);
        if (pane.id == paneId) return false;
        panes.push_back(pane);
    }
    MPCStatusBarPane added{paneId, 0, 0, std::string()};
    // A bar without panes takes the new one wherever it was asked for.
    if (panes.empty()) {
        panes.push_back(added);
    } else {
        if (position < 0 || position > static_cast<int>(panes.size())) return false;
        panes.insert(panes.begin() + position, added);
    }

    std::vector<unsigned> ids;
    for (const MPCStatusBarPane& pane : panes) ids.push_back(pane.id);
    // The rebuild clears every pane; switched off, the bar shows only the
    // end result and does not flicker through the cleared state.
    SetRedraw(false);
    SetIndicators(ids);
    for (int i = 0; i < static_cast<int>(panes.size()); ++i) {
        if (panes[i].id != paneId) {
            SetPaneInfo(i, panes[i].id, panes[i].style, panes[i].width);
        } else {
            // The new pane keeps the id and style the rebuild gave it.
            unsigned id = 0;
            unsigned style = 0;
            int width = 0;
            GetPaneInfo(i, id, style, width);
            SetPaneInfo(i, id, style, kNewPaneWidth);
        }
        SetPaneText(i, panes[i].text, true);
    }
    SetRedraw(true);
    LayoutControls();
    Invalidate(true);
    return true;
}

void MPCStatusBar::ChangePaneWidth(int index, int width) {
    unsigned id = 0;
    unsigned style = 0;
    int oldWidth = 0;
    GetPaneInfo(index, id, style, oldWidth);
    SetPaneInfo(index, id, style, width);
}

bool MPCStatusBar::AttachControl(ChildWindow* control, unsigned paneId, bool owned) {
    bool hosted = std::any_of(controls_.begin(), controls_.end(),
                              [paneId](const auto& info) { return info->paneId == paneId; });
    if (hosted || CommandToIndex(paneId) == -1) return false;
    controls_.push_back(std::make_unique<MPCStatusBarPaneControlInfo>(
        MPCStatusBarPaneControlInfo{control, paneId, owned}));
    LayoutControls();
    Invalidate(true);
    return true;
}

void MPCStatusBar::LayoutControls() {
    int horizontal = 0;
    int vertical = 0;
    int spacing = 0;
    GetBorders(horizontal, vertical, spacing);
    for (const auto& info : controls_) {
        int index = CommandToIndex(info->paneId);
        if (index == -1 || info->control == nullptr) continue;
        Rect pane = GetItemRect(index);
        // Narrowed by the border and the gap on each side, and raised by the
        // vertical border with its height kept, as the classic bar places a
        // control on its pane.
        info->control->MoveWindow(pane.left + horizontal + spacing, pane.top - vertical,
                                  pane.Width() - 2 * (horizontal + spacing), pane.Height(), true);
    }
}

void MPCStatusBar::OnSize(int type, int width, int height) {
    CStatusBar::OnSize(type, width, height);
    LayoutControls();
}
