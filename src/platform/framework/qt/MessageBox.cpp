/*
 * Routes message boxes to a replaceable sink when one is set, and otherwise to a toolkit dialog.
 * Setting a sink returns the one it replaces.
 */
#include "framework/MessageBox.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "framework/qt/NativeWidgets.h"

namespace {

// A function-local static, so the sink exists on first use whatever the static initialisation
// order.
MessageBoxSink& Sink() {
    static MessageBoxSink sink;
    return sink;
}

int ShowRealMessageBox(const CFrameWnd* owner, const MessageBoxRequest& request) {
    // Only the stop icon gives a critical box; any other type shows as a warning, and the box
    // always answers IDOK.
    QMessageBox::Icon icon =
        (request.type & MB_ICONMASK) == MB_ICONSTOP ? QMessageBox::Critical : QMessageBox::Warning;
    QMessageBox box(icon, QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), QMessageBox::Ok, NativeWidget(owner));
    box.exec();
    return IDOK;
}

}  // namespace

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink) {
    MessageBoxSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

int ShowMessageBox(const CFrameWnd* owner, const std::string& text, unsigned type) {
    // The application object names the program when it is made.
    MessageBoxRequest request{text, QCoreApplication::applicationName().toStdString(), type};
    if (Sink()) return Sink()(request);
    return ShowRealMessageBox(owner, request);
}
