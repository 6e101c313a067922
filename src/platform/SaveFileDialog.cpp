/*
 * Asks the user for a path to save to, through the sink when one is set and through the toolkit's
 * save dialog otherwise. The answer is the path as file-system bytes, or nothing when the user
 * cancels.
 */
#include "platform/SaveFileDialog.h"

#include <QFile>
#include <QFileDialog>

#include "qt/NativeWidgets.h"

namespace {

SaveFileSink& Sink() {
    static SaveFileSink sink;
    return sink;
}

}  // namespace

SaveFileSink SetSaveFileDialogSink(SaveFileSink sink) {
    SaveFileSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

std::optional<std::string> RunSaveFileDialog(const CFrameWnd* owner,
                                             const SaveFileRequest& request) {
    if (Sink()) return Sink()(request);
    // The toolkit reads the patterns from the filter's last parentheses.
    QString filter = QString::fromStdString(request.filterName) + " (" +
                     QString::fromStdString(request.patterns) + ")";
    // The parentheses are always added. For example, "TIFF" with "*.tif *.tiff" is offered as
    // "TIFF (*.tif *.tiff)".
    QString chosen = QFileDialog::getSaveFileName(
        NativeWidget(owner), QString::fromStdString(request.title), QString(), filter);
    // An empty answer means the dialog was cancelled.
    if (chosen.isEmpty()) return std::nullopt;
    return QFile::encodeName(chosen).toStdString();
}
