/*
 * Builds a status bar on a frame's toolkit window, with one label per pane. Each pane's id and
 * text are also kept in panes_, so they can still be read after a label is gone. Create must come
 * first: it attaches the bar and makes a single message pane with id 0. SetIndicators rebuilds
 * every pane. The bar created with kMessageBarId also registers with its frame. It asks that frame
 * to redraw its idle message after each rebuild, and tells the frame to forget it when the bar is
 * destroyed.
 */
#include "platform/CStatusBar.h"

#include <QLabel>
#include <QPointer>
#include <QStatusBar>

#include "platform/CFrameWnd.h"
#include "qt/FrameWindow.h"

// The toolkit bar belongs to the frame's window, which may be deleted before
// this object; the guarded pointers then read null.
struct CStatusBar::Widgets {
    QPointer<QStatusBar> bar;
    std::vector<QPointer<QLabel>> labels;
};

CStatusBar::CStatusBar() : widgets_(std::make_unique<Widgets>()) {}

CStatusBar::~CStatusBar() {
    if (frame_ != nullptr) frame_->ForgetMessageBar(this);
    delete widgets_->bar.data();
}

bool CStatusBar::Create(CFrameWnd* parent, unsigned id) {
    // A second Create fails, so one object never holds two bars.
    if (parent == nullptr || parent->window() == nullptr || widgets_->bar != nullptr) return false;
    auto* bar = new QStatusBar;
    widgets_->bar = bar;
    parent->window()->setStatusBar(bar);
    SetIndicators({0});
    if (id == kMessageBarId) {
        frame_ = parent;
        parent->SetMessageBar(this);
    }
    return true;
}

bool CStatusBar::IsCreated() const {
    return widgets_->bar != nullptr;
}

bool CStatusBar::SetIndicators(const std::vector<unsigned>& ids) {
    QStatusBar* bar = widgets_->bar;
    if (bar == nullptr) return false;
    // Old labels are deleted and panes_ is rebuilt with empty text, so any text set before the
    // rebuild is lost.
    for (QPointer<QLabel>& label : widgets_->labels) delete label.data();
    widgets_->labels.clear();
    panes_.clear();
    for (size_t i = 0; i < ids.size(); ++i) {
        auto* label = new QLabel;
        label->setTextFormat(Qt::PlainText);
        // The message pane takes the free width; the others their text's.
        if (i == 0) {
            // A minimum width of 1 lets the message pane shrink below its text's width when the
            // bar runs short of room.
            label->setMinimumWidth(1);
            bar->addWidget(label, 1);
        } else {
            bar->addPermanentWidget(label);
        }
        widgets_->labels.emplace_back(label);
        panes_.push_back(Pane{ids[i], std::string()});
    }
    if (frame_ != nullptr) frame_->ShowIdleMessage();
    return true;
}

int CStatusBar::GetCount() const {
    return static_cast<int>(panes_.size());
}

// This is a linear search by id. With duplicate ids the first pane wins, and -1 means no pane has
// that id.
int CStatusBar::CommandToIndex(unsigned id) const {
    for (size_t i = 0; i < panes_.size(); ++i)
        if (panes_[i].id == id) return static_cast<int>(i);
    return -1;
}

bool CStatusBar::SetPaneText(int index, const std::string& text, bool update) {
    if (index < 0 || index >= GetCount()) return false;
    panes_[index].text = text;
    QLabel* label = widgets_->labels[index];
    // The text stays in panes_ even when the label has gone with its window, so GetPaneText still
    // returns it.
    if (label == nullptr) return true;
    label->setText(QString::fromStdString(text));
    // repaint draws at once rather than at the next event-loop pass, and it is skipped for labels
    // that are not shown.
    if (update && label->isVisible()) label->repaint();
    return true;
}

std::string CStatusBar::GetPaneText(int index) const {
    if (index < 0 || index >= GetCount()) return std::string();
    return panes_[index].text;
}

void CStatusBar::ShowWindow(bool show) {
    if (widgets_->bar != nullptr) widgets_->bar->setVisible(show);
}

bool CStatusBar::IsWindowVisible() const {
    // isHidden only counts an explicit hide, so a shown bar inside a window that is not on screen
    // yet still reads as visible.
    return widgets_->bar != nullptr && !widgets_->bar->isHidden();
}
