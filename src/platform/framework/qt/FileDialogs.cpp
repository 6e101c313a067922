/*
 * Runs the open and save file dialogs through the toolkit, unless a sink is installed; an
 * installed sink then answers every request and no dialog is shown. The folder of the last opened
 * document is where each dialog starts. Paths cross between the toolkit's strings and byte strings
 * in the local file-name encoding.
 */
#include "framework/FileDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

#include "framework/qt/NativeWidgets.h"

namespace {

std::string& LastDocumentFolder() {
    static std::string folder;
    return folder;
}

// Given no folder, the toolkit starts a dialog, its own or the desktop's, in
// the program's current folder, which is wherever it was started from.
QString StartFolder() {
    if (!LastDocumentFolder().empty()) return QFile::decodeName(LastDocumentFolder().c_str());
    return QDir::homePath();
}

FileDialogSink& Sink() {
    static FileDialogSink sink;
    return sink;
}

// The toolkit reads the patterns from the filter text's last parentheses.
QString FilterText(const FileDialogRequest& request) {
    QString filter = QString::fromStdString(request.filterName);
    QString pattern = QString::fromStdString(request.pattern);
    // "Pictures" with "*.png" becomes "Pictures (*.png)". A name that already ends in "(*.png)" is
    // left as it is, so the pattern is not added twice.
    if (!filter.endsWith("(" + pattern + ")")) filter += " (" + pattern + ")";
    return filter;
}

std::optional<std::string> Run(const CFrameWnd* owner, const FileDialogRequest& request) {
    if (Sink()) return Sink()(request);
    QString title = QString::fromStdString(request.title);
    QString chosen = request.purpose == FileDialogRequest::Open
                         ? QFileDialog::getOpenFileName(NativeWidget(owner), title, StartFolder(),
                                                        FilterText(request))
                         : QFileDialog::getSaveFileName(NativeWidget(owner), title, StartFolder(),
                                                        FilterText(request));
    // A cancelled dialog returns an empty name, which becomes no path.
    if (chosen.isEmpty()) return std::nullopt;
    return QFile::encodeName(chosen).toStdString();
}

}  // namespace

void NoteDocumentOpened(const std::string& path) {
    const size_t slash = path.rfind('/');
    // "/a/b.png" gives "/a" and "/b.png" gives "/". A path without a slash leaves the last folder
    // unchanged.
    if (slash != std::string::npos) LastDocumentFolder() = path.substr(0, slash == 0 ? 1 : slash);
}

FileDialogSink SetFileDialogSink(FileDialogSink sink) {
    // The previous sink is returned so that the caller can put it back. Installing an empty
    // function brings back the toolkit's dialogs.
    FileDialogSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

std::optional<std::string> RunOpenFileDialog(const CFrameWnd* owner, FileDialogRequest request) {
    request.purpose = FileDialogRequest::Open;
    return Run(owner, request);
}

std::optional<std::string> RunSaveFileDialog(const CFrameWnd* owner, FileDialogRequest request) {
    request.purpose = FileDialogRequest::Save;
    return Run(owner, request);
}
