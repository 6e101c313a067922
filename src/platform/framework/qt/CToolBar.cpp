#include "framework/CToolBar.h"

#include <QAction>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

#include "framework/CFrameWnd.h"
#include "framework/ImageList.h"
#include "framework/ResourceModule.h"
#include "framework/qt/FrameWindow.h"
#include "framework/qt/ImageListImages.h"

// The toolkit bar belongs to the frame's window, which may be deleted before
// this object; the guarded pointer then reads null.
struct CToolBar::Widgets {
    QPointer<QToolBar> bar;

    // The frame's window, found through the bar rather than kept, so that a
    // bar whose window is gone never reaches a frame that may be gone too.
    CFrameWnd::Window* Window() const {
        return bar != nullptr ? static_cast<CFrameWnd::Window*>(bar->parentWidget()) : nullptr;
    }
};

CToolBar::CToolBar() : widgets_(std::make_unique<Widgets>()) {}

CToolBar::~CToolBar() {
    delete widgets_->bar.data();
}

bool CToolBar::CreateEx(CFrameWnd* parent, unsigned /*id*/) {
    if (parent == nullptr || parent->window() == nullptr || widgets_->bar != nullptr) return false;
    auto* bar = new QToolBar;
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setAllowedAreas(Qt::TopToolBarArea);
    // The window would otherwise offer a menu on the bar to hide it, and the
    // user would have no way to bring it back.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    parent->window()->addToolBar(Qt::TopToolBarArea, bar);
    // The button that shows the buttons a narrow window leaves no room for
    // has only an arrow; a screen reader needs its words. The toolkit's own
    // name for it.
    if (auto* more = bar->findChild<QToolButton*>("qt_toolbar_ext_button"))
        more->setAccessibleName("More buttons");
    // Shown with the window, or at once when the window is up already.
    bar->show();
    widgets_->bar = bar;
    return true;
}

bool CToolBar::IsCreated() const {
    return widgets_->bar != nullptr;
}

bool CToolBar::LoadToolBar(int resourceId) {
    CFrameWnd::Window* window = widgets_->Window();
    if (window == nullptr || window->frame == nullptr) return false;
    const ResourceModule* resources = window->frame->Resources();
    if (resources == nullptr) return false;
    auto table = resources->toolBars.find(resourceId);
    if (table == resources->toolBars.end()) return false;

    QToolBar* bar = widgets_->bar;
    for (QAction* action : bar->actions()) delete action;
    bar->setIconSize(QSize(table->second.buttonWidth, table->second.buttonHeight));
    for (unsigned id : table->second.buttons) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        const std::string commandString = resources->LoadString(id);
        // The tooltip is the button's text too, so that a button without an
        // image still says what it does.
        const QString tooltip = QString::fromStdString(TooltipOf(commandString));
        QAction* action = bar->addAction(tooltip);
        action->setToolTip(tooltip);
        action->setStatusTip(QString::fromStdString(PromptOf(commandString)));
        window->BindCommandAction(action, id);
    }
    // The new buttons take the enabled state of their commands at once
    // rather than after the next command.
    window->frame->UpdateCommandUI();
    return true;
}

void CToolBar::SetImageList(const ImageList& images) {
    QToolBar* bar = widgets_->bar;
    if (bar == nullptr) return;
    const ImageList::Images& pictures = images.images();
    if (pictures.size.isValid()) bar->setIconSize(pictures.size);
    size_t next = 0;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator()) continue;
        action->setIcon(next < pictures.icons.size() ? pictures.icons[next] : QIcon());
        ++next;
    }
}

void CToolBar::ShowWindow(bool show) {
    if (widgets_->bar != nullptr) widgets_->bar->setVisible(show);
}

bool CToolBar::IsWindowVisible() const {
    return widgets_->bar != nullptr && !widgets_->bar->isHidden();
}
