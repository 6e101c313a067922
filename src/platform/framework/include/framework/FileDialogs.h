#pragma once

#include <functional>
#include <optional>
#include <string>

class CFrameWnd;

struct FileDialogRequest {
    enum Purpose { Open, Save };
    Purpose purpose = Open;
    std::string title;       // the dialog's caption
    std::string filterName;  // e.g. "Comic Files (*.cbz)"
    std::string pattern;     // e.g. "*.cbz"; several are separated by spaces
};

// The desktop's Open dialog for one existing file, over `owner`. Returns the
// chosen path (the file system's bytes), nothing on cancel.
std::optional<std::string> RunOpenFileDialog(const CFrameWnd* owner, FileDialogRequest request);

// The desktop's Save As dialog over `owner`; the same answers. The dialog
// itself writes nothing.
std::optional<std::string> RunSaveFileDialog(const CFrameWnd* owner, FileDialogRequest request);

// Where a document was opened from, by any road: the Open dialog begins in
// the last such folder (before any, in the home folder), never in whatever
// folder the program was started in.
void NoteDocumentOpened(const std::string& path);

// Tests answer both dialogs through a sink (the request says which was
// asked); an empty sink restores the real dialogs.
using FileDialogSink = std::function<std::optional<std::string>(const FileDialogRequest&)>;
FileDialogSink SetFileDialogSink(FileDialogSink sink);
