#include "framework/qt/ToolkitApplication.h"

#include <QEvent>

#include "system/Trace.h"

namespace {

bool pagePaintNotFlushed = false;

// The events whose handling paints a window and flushes it to the screen:
// an update the program asked for, and the window system's expose.
bool PaintsAndFlushes(QEvent::Type type) {
    return type == QEvent::UpdateRequest || type == QEvent::Expose;
}

}  // namespace

ToolkitApplication::ToolkitApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void ToolkitApplication::NotePagePainted() {
    if (!TraceEnabled()) return;
    TraceEvent("page-painted");
    pagePaintNotFlushed = true;
}

bool ToolkitApplication::notify(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    // Once a key, as the window system hands it to the window; the toolkit
    // passes it on to the widget as another spontaneous event.
    if (type == QEvent::KeyPress && event->spontaneous() && receiver->isWindowType())
        TraceEvent("key-pressed");
    const bool handled = QApplication::notify(receiver, event);
    if (pagePaintNotFlushed && PaintsAndFlushes(type)) {
        pagePaintNotFlushed = false;
        TraceEvent("page-flushed");
    }
    return handled;
}
