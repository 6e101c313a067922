#include "support/ModalDialog.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include "support/Watchdog.h"

ModalRun RunModal(const std::function<int()>& start,
                  const std::function<void(QDialog&)>& whileShown) {
    Watchdog watchdog("a modal dialog");
    ModalRun run;
    // A timer of this call's own: when no dialog comes up, it must not fire
    // later, in some other test's event loop.
    QTimer look;
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, [&] {
        QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        run.shown = true;
        whileShown(*dialog);
        if (dialog != nullptr && dialog->isVisible()) {
            run.leftOpen = true;
            dialog->done(QDialog::Rejected);
        }
    });
    look.start(0);
    run.result = start();
    return run;
}
