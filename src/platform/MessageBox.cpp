/*
 * Sends every message box through one replaceable sink; when a sink is set, it answers in place of
 * the toolkit dialog. Otherwise a modal box with only an OK button is shown over the application's
 * main window.
 */
#include "platform/MessageBox.h"

#include <QMessageBox>

#include "platform/CWinApp.h"
#include "qt/NativeWidgets.h"

namespace {

MessageBoxSink& Sink() {
    static MessageBoxSink sink;
    return sink;
}

int ShowRealMessageBox(const MessageBoxRequest& request) {
    // Only the stop icon gives Critical. Any other icon bits, or none at all, show the warning
    // icon.
    QMessageBox::Icon icon =
        (request.type & MB_ICONMASK) == MB_ICONSTOP ? QMessageBox::Critical : QMessageBox::Warning;
    CWinApp* app = CWinApp::Current();
    QWidget* owner = app != nullptr ? NativeWidget(app->GetMainWnd()) : nullptr;
    QMessageBox box(icon, QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), QMessageBox::Ok, owner);
    box.exec();
    // The box has a single OK button, so the answer is always IDOK, whatever buttons the type
    // asked for.
    return IDOK;
}

}  // namespace

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink) {
    // Returns the sink it replaced, so the caller can put it back. An empty sink brings back the
    // real dialog.
    MessageBoxSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

int ShowMessageBox(const std::string& text, unsigned type) {
    CWinApp* app = CWinApp::Current();
    MessageBoxRequest request{text, app != nullptr ? app->AppName() : std::string(), type};
    if (Sink()) return Sink()(request);
    return ShowRealMessageBox(request);
}
