#pragma once

#include <cstdint>

// The optional library that shows the maker's page when the main window is
// asked to close: libzurari.so in the executable's own folder. Looked for at
// the first close and, when found, kept loaded for the rest of the run; a
// library that is missing, cannot be loaded or lacks the entry point lets
// every close go on, with a line on the debug channel.
class CloseTimeLibrary {
  public:
    // The library's answer for the window with this id: 2 keeps the window
    // open. 0 when there is no usable library.
    static int Show(uintptr_t window);
};
