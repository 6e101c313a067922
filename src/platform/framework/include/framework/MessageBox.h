#pragma once

#include <functional>
#include <string>

#include "framework/DialogResults.h"

class CFrameWnd;

// Message-box styles, in the numbering the program's calls are written in.
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_ICONSTOP = 0x0010;
constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
constexpr unsigned MB_ICONMASK = 0x00F0;

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    unsigned type = MB_OK;
};

// Every message box goes through one sink, so that tests can see what the
// user would have been shown without a modal dialog.
using MessageBoxSink = std::function<int(const MessageBoxRequest&)>;

// Installs a sink (an empty one restores the real dialog); returns the one before.
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);

// A modal box over `owner` (none: a box of its own), captioned with the
// application's name. A box given no icon shows the exclamation icon.
int ShowMessageBox(const CFrameWnd* owner, const std::string& text, unsigned type = MB_OK);
