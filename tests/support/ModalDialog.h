#pragma once

#include <functional>

class QDialog;

// What became of a modal dialog a test brought up.
struct ModalRun {
    // A modal dialog was up while `start` ran.
    bool shown = false;
    // The dialog was still up after the test's look at it, and was closed
    // from outside (QDialog::done), so that the test would not hang.
    bool leftOpen = false;
    // What `start` returned.
    int result = 0;
};

// Runs `start`, which is to bring up a modal dialog and run it to its end.
// Once the dialog is up, `whileShown` looks at it and ends it, as the user
// would: a click, a key, the close box.
ModalRun RunModal(const std::function<int()>& start,
                  const std::function<void(QDialog&)>& whileShown);
