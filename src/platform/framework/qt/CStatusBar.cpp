/*
 * Keeps a status bar's panes (id, style, width and text) in panes_ and a toolkit widget, reached
 * through a guarded pointer, that paints them. Create must be called first: it makes the widget,
 * installs it in the frame's window, registers the bar with the frame and sets up one message
 * pane. Pane methods then edit panes_ and ask the widget to repaint. An index out of range is
 * ignored, or gives 0, -1, an empty string or an empty rectangle. The bar also tracks the child
 * controls placed on it, enabling each one from the frame's command handling and detaching all of
 * them when it is destroyed.
 */
#include "framework/CStatusBar.h"

#include <QPointer>
#include <utility>

#include "framework/CFrameWnd.h"
#include "framework/ChildWindow.h"
#include "framework/qt/FrameWindow.h"
#include "framework/qt/NativeWidgets.h"
#include "framework/qt/RectConversion.h"
#include "framework/qt/StatusBarWidget.h"

// The toolkit bar belongs to the frame's window, which may be deleted before
// this object; the guarded pointer then reads null.
struct CStatusBar::Widgets {
    QPointer<StatusBarWidget> bar;
};

QWidget* NativeWidget(const CStatusBar* bar) {
    // Gives null for a null bar and also once the toolkit widget has been deleted.
    return bar != nullptr ? bar->widgets()->bar.data() : nullptr;
}

CStatusBar::CStatusBar() : widgets_(std::make_unique<Widgets>()) {}

CStatusBar::~CStatusBar() {
    // The controls' windows go with the bar's window; the control objects
    // stay with whoever made them, no longer on any bar.
    for (ChildWindow* child : children_) child->ForgetBar();
    if (parent_ != nullptr) parent_->ForgetStatusBar(this);
    if (StatusBarWidget* bar = widgets_->bar) {
        // The owner is cleared before the delete, so the widget no longer reaches this bar while
        // it is being destroyed.
        bar->owner = nullptr;
        delete bar;
    }
}

bool CStatusBar::Create(CFrameWnd* parent, unsigned id) {
    // A second Create fails and leaves the first widget in place.
    if (parent == nullptr || parent->window() == nullptr || widgets_->bar != nullptr) return false;
    auto* bar = new StatusBarWidget(this);
    widgets_->bar = bar;
    parent->window()->setStatusBar(bar);
    parent_ = parent;
    parent->AddStatusBar(this, id == kMessageBarId);
    // The default is one pane with id 0, which the style rule in SetIndicators makes the
    // stretching, borderless message pane.
    SetIndicators({0});
    return true;
}

bool CStatusBar::IsCreated() const {
    return widgets_->bar != nullptr;
}

bool CStatusBar::SetIndicators(const std::vector<unsigned>& ids) {
    StatusBarWidget* bar = widgets_->bar;
    if (bar == nullptr) return false;
    // Every earlier pane and its text is dropped, and each new pane starts with style 0, width 0
    // and empty text.
    panes_.clear();
    for (unsigned id : ids) panes_.push_back(Pane{id, 0, 0, std::string()});
    // The message pane takes the free width and is drawn without a frame.
    if (!panes_.empty() && panes_[0].id == 0) panes_[0].style = SBPS_NOBORDERS | SBPS_STRETCH;
    bar->update();
    // Because the texts were just cleared, the message bar gets its frame's idle message shown
    // again.
    if (parent_ != nullptr && parent_->GetMessageBar() == this) parent_->ShowIdleMessage();
    return true;
}

int CStatusBar::GetCount() const {
    return static_cast<int>(panes_.size());
}

int CStatusBar::CommandToIndex(unsigned id) const {
    // With duplicate ids, the first matching pane's index is returned.
    for (size_t i = 0; i < panes_.size(); ++i)
        if (panes_[i].id == id) return static_cast<int>(i);
    return -1;
}

void CStatusBar::GetPaneInfo(int index, unsigned& id, unsigned& style, int& width) const {
    id = style = 0;
    width = 0;
    if (index < 0 || index >= GetCount()) return;
    id = panes_[index].id;
    style = panes_[index].style;
    width = panes_[index].width;
}

void CStatusBar::SetPaneInfo(int index, unsigned id, unsigned style, int width) {
    if (index < 0 || index >= GetCount()) return;
    panes_[index].id = id;
    panes_[index].style = style;
    panes_[index].width = width;
    // A width or a stretch moves every pane after it.
    if (widgets_->bar != nullptr) widgets_->bar->update();
}

unsigned CStatusBar::GetPaneStyle(int index) const {
    return index >= 0 && index < GetCount() ? panes_[index].style : 0;
}

void CStatusBar::SetPaneStyle(int index, unsigned style) {
    if (index < 0 || index >= GetCount()) return;
    SetPaneInfo(index, panes_[index].id, style, panes_[index].width);
}

bool CStatusBar::SetPaneText(int index, const std::string& text, bool update) {
    if (index < 0 || index >= GetCount()) return false;
    // Example: a pane showing "Ready" set to "Page 2" repaints and reports "Ready" as the old
    // text, while setting the same text again only repaints.
    std::string before = std::exchange(panes_[index].text, text);
    if (widgets_->bar != nullptr) {
        widgets_->bar->RepaintPane(index, update);
        if (before != text) widgets_->bar->PaneTextChanged(index, QString::fromStdString(before));
    }
    return true;
}

std::string CStatusBar::GetPaneText(int index) const {
    if (index < 0 || index >= GetCount()) return std::string();
    return panes_[index].text;
}

Rect CStatusBar::GetItemRect(int index) const {
    if (widgets_->bar == nullptr || index < 0 || index >= GetCount()) return Rect{};
    QRect pane = widgets_->bar->PaneRect(index);
    return ToRect(pane);
}

void CStatusBar::GetBorders(int& horizontal, int& vertical, int& spacing) const {
    horizontal = StatusBarWidget::kHorizontalBorder;
    vertical = StatusBarWidget::kVerticalBorder;
    spacing = StatusBarWidget::kSpacing;
}

void CStatusBar::SetRedraw(bool redraw) {
    // While redraw is false the widget does not paint, so several pane changes can be shown
    // together once it is true again.
    if (widgets_->bar != nullptr) widgets_->bar->setUpdatesEnabled(redraw);
}

void CStatusBar::Invalidate(bool /*erase*/) {
    if (widgets_->bar != nullptr) widgets_->bar->update();
}

void CStatusBar::ShowWindow(bool show) {
    if (widgets_->bar != nullptr) widgets_->bar->setVisible(show);
}

bool CStatusBar::IsWindowVisible() const {
    return widgets_->bar != nullptr && !widgets_->bar->isHidden();
}

void CStatusBar::UpdateControls() {
    if (parent_ == nullptr) return;
    // Each control's enabled state follows whether the parent frame handles its control id.
    for (ChildWindow* child : children_)
        child->EnableWindow(parent_->IsCommandHandled(child->GetDlgCtrlID()));
}

void CStatusBar::ReportSizeNow() {
    if (widgets_->bar != nullptr) widgets_->bar->ReportSize();
}

void CStatusBar::AddChild(ChildWindow* child) {
    children_.push_back(child);
}

void CStatusBar::RemoveChild(ChildWindow* child) {
    // Removes every entry for the child, so a child added twice is fully removed.
    std::erase(children_, child);
}
