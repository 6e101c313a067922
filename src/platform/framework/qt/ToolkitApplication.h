#pragma once

// Inside the platform layer only: the toolkit's application object.

#include <QApplication>

// The toolkit's application as the program runs it. It also marks, on the
// trace, two moments no widget sees: a key arriving from the window system,
// and a page's paint reaching the screen, which happens after the paint
// returns, when the toolkit flushes the window.
class ToolkitApplication : public QApplication {
  public:
    ToolkitApplication(int& argc, char** argv);

    // Called by a paint that put a page into the window: the flush that
    // follows it is traced.
    static void NotePagePainted();

    bool notify(QObject* receiver, QEvent* event) override;
};
