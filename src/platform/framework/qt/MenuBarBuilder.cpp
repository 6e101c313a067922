#include "framework/qt/MenuBarBuilder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void BuildMenuBar(CFrameWnd::Window& window, const MenuTemplate& menu,
                  const ResourceModule& resources) {
    auto* bar = new QMenuBar(&window);
    // Inside the window on every desktop: the menu is hidden and shown with
    // the window's other bars, which a menu exported to the desktop is not.
    bar->setNativeMenuBar(false);
    for (const PopupTemplate& popupTemplate : menu.popups) {
        QMenu* popup = bar->addMenu(QString::fromStdString(popupTemplate.text));
        for (const MenuItemTemplate& item : popupTemplate.items) {
            if (item.id == 0 && item.text.empty()) {
                popup->addSeparator();
                continue;
            }
            // The text after the tab is drawn right-aligned as a label; no
            // key is bound to it.
            QAction* action = popup->addAction(QString::fromStdString(item.text));
            action->setStatusTip(QString::fromStdString(PromptOf(resources.LoadString(item.id))));
            window.BindCommandAction(action, item.id);
        }
        QObject::connect(popup, &QMenu::aboutToShow, &window, [&window] {
            if (window.frame != nullptr) window.frame->UpdateCommandUI();
        });
    }
    window.setMenuBar(bar);
    window.menu.bar = bar;
}
