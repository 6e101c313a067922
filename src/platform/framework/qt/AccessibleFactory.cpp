#include "framework/qt/AccessibleFactory.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "framework/qt/DialogIcon.h"
#include "framework/qt/StatusBarAccessible.h"
#include "framework/qt/StatusBarWidget.h"
#include "framework/qt/ViewAccessible.h"
#include "framework/qt/ViewWidget.h"

namespace {

// The widgets have no meta-object of their own, so the class name the
// toolkit asks with is a base's: the object itself tells them apart.
QAccessibleInterface* ProgramInterface(const QString&, QObject* object) {
    if (auto* view = dynamic_cast<CScrollView::Widget*>(object)) return new ViewAccessible(view);
    if (auto* bar = dynamic_cast<StatusBarWidget*>(object)) return new StatusBarAccessible(bar);
    if (auto* icon = dynamic_cast<DialogIcon*>(object))
        return new QAccessibleWidget(icon, QAccessible::Graphic);
    return nullptr;
}

}  // namespace

void InstallAccessibleFactory() {
    // The toolkit keeps one entry per factory, however often it is installed.
    QAccessible::installFactory(ProgramInterface);
}
