#include "framework/qt/AccessibleNameChange.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QtGlobal>

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
// The toolkit's connection to the accessibility bus, by the name it opens
// it under, and the paths it gives its objects there.
const char kBusConnection[] = "a11y";
const char kObjectPathPrefix[] = "/org/a11y/atspi/accessible/";
const char kApplicationPath[] = "/org/a11y/atspi/accessible/root";

// Sends the change as the toolkit sends its other object events, with
// the name itself as the event's data. False where there is no
// accessibility connection to send it on.
bool SendOnAccessibilityBus(QAccessibleInterface* object) {
    QDBusConnection bus(QString::fromLatin1(kBusConnection));
    if (!bus.isConnected() || object == nullptr || !object->isValid()) return false;
    QString path =
        QString::fromLatin1(kObjectPathPrefix) + QString::number(QAccessible::uniqueId(object));
    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService() << QDBusObjectPath(QString::fromLatin1(kApplicationPath));
    application.endStructure();
    QDBusMessage message = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    message << QStringLiteral("accessible-name") << 0 << 0
            << QVariant::fromValue(QDBusVariant(object->text(QAccessible::Name)))
            << QVariant::fromValue(application);
    return bus.send(message);
}
#endif

}  // namespace

void AccessibleNameChange::Announce(QAccessibleInterface* object) {
    if (object == nullptr) return;
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    if (SendOnAccessibilityBus(object)) return;
#endif
    QAccessibleEvent changed(object, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}
