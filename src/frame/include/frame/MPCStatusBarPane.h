#pragma once

#include <string>

// One pane of a status bar as it stood before the bar's panes were rebuilt,
// so that its settings can be given back afterwards.
struct MPCStatusBarPane {
    unsigned id = 0;
    int width = 0;
    unsigned style = 0;
    std::string text;
};
