/*
 * Reads a file's name, folder, size, modification time and picture facts with stat and Image, and
 * shows them in a dialog beside the owner. ReadFileFacts returns early: a path that stat cannot
 * reach keeps only its name and folder, and a file that is not regular gets no picture facts. Byte
 * strings are shown decoded in the local file-name encoding. The dialog does not block the owner
 * and deletes itself when it closes.
 */
#include "framework/FileProperties.h"

#include <sys/stat.h>

#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "framework/qt/NativeWidgets.h"
#include "graphics/Image.h"
#include "system/FileAccess.h"

namespace {

std::string FolderPart(const std::string& path) {
    size_t slash = path.rfind('/');
    // "b.png" gives ".", "/b.png" gives "/", and "/a/b.png" gives "/a".
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

QString Shown(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

QString SizeText(int64_t bytes) {
    return QLocale().toString(static_cast<qlonglong>(bytes)) + " bytes";
}

QString PictureText(const FileFacts& facts) {
    // A zero width or height means no picture was read, whether the image failed to load or the
    // file is not regular.
    if (facts.width == 0 || facts.height == 0) return "no picture";
    return QString("%1 x %2 pixels").arg(facts.width).arg(facts.height);
}

QString ResolutionText(const FileFacts& facts) {
    if (facts.width == 0 || facts.height == 0) return "-";
    // Four significant digits: 72 shows as "72" and 299.9994 as "300".
    return QString("%1 x %2 dpi")
        .arg(QLocale().toString(facts.horizontalDpi, 'g', 4))
        .arg(QLocale().toString(facts.verticalDpi, 'g', 4));
}

QLabel* Value(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    // The value can be selected so that it can be copied, though it cannot be edited.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

FileFacts ReadFileFacts(const std::string& path) {
    FileFacts facts;
    std::string absolute = AbsolutePath(path);
    facts.name = FileNamePart(absolute);
    facts.folder = FolderPart(absolute);
    struct stat info {};
    // A failed stat leaves exists false, and the dialog then shows only name, folder and a note
    // that the file is gone.
    if (stat(absolute.c_str(), &info) != 0) return facts;
    facts.exists = true;
    facts.sizeBytes = info.st_size;
    facts.modifiedSeconds = info.st_mtime;
    // Directories and other files that are not regular are never opened as images.
    if (!S_ISREG(info.st_mode)) return facts;
    Image picture(absolute);
    if (picture.HasPicture()) {
        facts.width = picture.Width();
        facts.height = picture.Height();
        facts.horizontalDpi = picture.HorizontalResolution();
        facts.verticalDpi = picture.VerticalResolution();
    }
    return facts;
}

void ShowFileProperties(const CScrollView* owner, const std::string& path) {
    FileFacts facts = ReadFileFacts(path);
    auto* window = new QDialog(NativeWidget(owner));
    window->setObjectName("FileProperties");
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(Shown(facts.name) + " Properties");

    auto* form = new QFormLayout;
    form->addRow("Name:", Value(Shown(facts.name)));
    form->addRow("Folder:", Value(Shown(facts.folder)));
    if (facts.exists) {
        form->addRow("Size:", Value(SizeText(facts.sizeBytes)));
        // Stored as seconds since the epoch and shown in local time, in the locale's long format.
        QDateTime modified = QDateTime::fromSecsSinceEpoch(facts.modifiedSeconds);
        form->addRow("Modified:", Value(QLocale().toString(modified, QLocale::LongFormat)));
        form->addRow("Picture:", Value(PictureText(facts)));
        form->addRow("Resolution:", Value(ResolutionText(facts)));
    } else {
        form->addRow("", Value("The file is no longer there."));
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // The Close button's rejected signal closes the window, and WA_DeleteOnClose then deletes it.
    QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::close);
    auto* layout = new QVBoxLayout(window);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Beside the reader, like a properties sheet: the user may keep reading.
    window->setModal(false);
    window->show();
}
