#pragma once

#include <functional>
#include <optional>
#include <string>

class CFrameWnd;

struct SaveFileRequest {
    std::string title;       // the dialog's caption
    std::string filterName;  // e.g. "TIFF Files (*.tif,*.tiff)"
    std::string patterns;    // e.g. "*.tif *.tiff"
};

// The desktop's Save As dialog over `owner`. Returns the chosen path (the
// file system's bytes), nothing on cancel. The dialog itself writes nothing.
std::optional<std::string> RunSaveFileDialog(const CFrameWnd* owner,
                                             const SaveFileRequest& request);

// Tests answer the dialog through a sink; an empty sink restores the real dialog.
using SaveFileSink = std::function<std::optional<std::string>(const SaveFileRequest&)>;
SaveFileSink SetSaveFileDialogSink(SaveFileSink sink);
