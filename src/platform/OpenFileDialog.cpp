/*
 * Asks the user for a file to open, through the sink when one is set and through the toolkit
 * dialog otherwise. The answer is the chosen path as file-system bytes, or nothing when the user
 * cancels.
 */
#include "platform/OpenFileDialog.h"

#include <QFile>
#include <QFileDialog>

#include "qt/NativeWidgets.h"

namespace {

OpenFileSink& Sink() {
    static OpenFileSink sink;
    return sink;
}

}  // namespace

OpenFileSink SetOpenFileDialogSink(OpenFileSink sink) {
    OpenFileSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

std::optional<std::string> RunOpenFileDialog(const CFrameWnd* owner,
                                             const OpenFileRequest& request) {
    if (Sink()) return Sink()(request);
    // The toolkit reads the pattern from the parentheses of the filter text.
    QString filter = QString::fromStdString(request.filterName);
    QString pattern = QString::fromStdString(request.pattern);
    // For example, the name "Images" with pattern "*.png" becomes "Images (*.png)". A name that
    // already holds "(*.png)" is left alone, so the pattern is not shown twice.
    if (!filter.contains("(" + pattern + ")")) filter += " (" + pattern + ")";
    QString chosen = QFileDialog::getOpenFileName(
        NativeWidget(owner), QString::fromStdString(request.title), QString(), filter);
    if (chosen.isEmpty()) return std::nullopt;
    // encodeName gives the bytes the file system uses for the name, rather than the display
    // string.
    return QFile::encodeName(chosen).toStdString();
}
