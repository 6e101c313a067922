#pragma once

#include <functional>
#include <optional>
#include <string>

class CFrameWnd;

struct OpenFileRequest {
    std::string title;       // the dialog's caption
    std::string filterName;  // e.g. "Comic Files (*.cbz)"
    std::string pattern;     // e.g. "*.cbz"
};

// The desktop's Open dialog for one existing file, over `owner`. Returns the
// chosen path (the file system's bytes), nothing on cancel.
std::optional<std::string> RunOpenFileDialog(const CFrameWnd* owner,
                                             const OpenFileRequest& request);

// Tests answer the dialog through a sink; an empty sink restores the real dialog.
using OpenFileSink = std::function<std::optional<std::string>(const OpenFileRequest&)>;
OpenFileSink SetOpenFileDialogSink(OpenFileSink sink);
