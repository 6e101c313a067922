/*
 * Presents the bar's drawn panes to assistive technology as children, ahead of the widgets that
 * really sit on the bar. Pane interfaces are made only when first asked for and registered with
 * the toolkit's registry. The registry owns them; their ids are kept here and deleted with the
 * bar's interface. The widget reports a pane's changed text through PaneTextChanged, which raises
 * the toolkit's events.
 */
#include "framework/qt/StatusBarAccessible.h"

#include "framework/CStatusBar.h"
#include "framework/qt/AccessibleNameChange.h"
#include "framework/qt/StatusBarWidget.h"
#include "framework/qt/StatusPaneAccessible.h"

StatusBarAccessible::StatusBarAccessible(StatusBarWidget* bar)
    : QAccessibleWidget(bar, QAccessible::StatusBar) {}

StatusBarAccessible::~StatusBarAccessible() {
    // The registry owns each pane interface, so it is removed through the registry by the id kept
    // when it was registered.
    for (QAccessible::Id id : panes_) QAccessible::deleteAccessibleInterface(id);
}

StatusBarWidget* StatusBarAccessible::Bar() const {
    return static_cast<StatusBarWidget*>(widget());
}

int StatusBarAccessible::PaneCount() const {
    return Bar()->owner != nullptr ? Bar()->owner->GetCount() : 0;
}

QAccessibleInterface* StatusBarAccessible::Pane(int index) const {
    if (index < 0 || index >= PaneCount()) return nullptr;
    // Fills in every missing pane up to the one asked for, so that panes_[i] is always pane i.
    // Asking for pane 2 first registers panes 0, 1 and 2.
    while (static_cast<int>(panes_.size()) <= index) {
        int next = static_cast<int>(panes_.size());
        panes_.push_back(
            QAccessible::registerAccessibleInterface(new StatusPaneAccessible(Bar(), next)));
    }
    return QAccessible::accessibleInterface(panes_[index]);
}

int StatusBarAccessible::childCount() const {
    return PaneCount() + QAccessibleWidget::childCount();
}

QAccessibleInterface* StatusBarAccessible::child(int index) const {
    int panes = PaneCount();
    // Panes come first, then the bar's widget children. With three panes and the link, index 3 is
    // the widget child at 0.
    if (index < panes) return Pane(index);
    return QAccessibleWidget::child(index - panes);
}

int StatusBarAccessible::indexOfChild(const QAccessibleInterface* child) const {
    int panes = PaneCount();
    // Only panes already made can match, and only those still under the present count.
    for (int i = 0; i < panes && i < static_cast<int>(panes_.size()); ++i)
        if (QAccessible::accessibleInterface(panes_[i]) == child) return i;
    int control = QAccessibleWidget::indexOfChild(child);
    return control < 0 ? -1 : panes + control;
}

void StatusBarAccessible::PaneTextChanged(int index, const QString& before) {
    QAccessibleInterface* pane = Pane(index);
    if (pane == nullptr) return;
    QString now = pane->text(QAccessible::Name);
    QAccessibleTextUpdateEvent text(pane, 0, before, now);
    QAccessible::updateAccessibility(&text);
    AccessibleNameChange::Announce(pane);
    // A pane without text shows nothing and is not on screen.
    if (before.isEmpty() != now.isEmpty()) {
        // The state passed lists which flags changed, not their new values; a listener reads the
        // new value from the pane's state().
        QAccessible::State shown;
        shown.invisible = true;
        QAccessibleStateChangeEvent visibility(pane, shown);
        QAccessible::updateAccessibility(&visibility);
    }
}
