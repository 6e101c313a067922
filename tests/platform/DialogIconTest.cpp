// The icon control of a dialog: the resources' icon at the standard size,
// drawn sharp for the screen, and nothing at all for an icon not there.
#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "DialogFixture.h"
#include "framework/CDialogEx.h"
#include "framework/qt/DialogIcon.h"
#include "framework/qt/DialogUnits.h"
#include "support/FileBytes.h"
#include "support/IconPixels.h"
#include "support/ModalDialog.h"
#include "support/TempFolder.h"

namespace {

// Half-unit lines on pixel edges: drawn at 64 pixels they are solid
// columns, drawn at 32 and scaled up they are blurred ones.
constexpr const char* kHairlines =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">"
    "<path d=\"M6.25 0V32M22.25 0V32\" stroke=\"#203070\" stroke-width=\".5\"/>"
    "<circle cx=\"16\" cy=\"16\" r=\"6.3\" fill=\"#b02818\"/></svg>";

constexpr int kShownIcon = 77;
constexpr int kMissingIcon = 78;
constexpr int kUnreadableIcon = 79;

QImage RenderedAt(const std::string& path, int size) {
    QSvgRenderer renderer(QString::fromStdString(path));
    return RenderedSvg(renderer, size);
}

// What the control paints on a transparent picture.
QImage Painted(QWidget* control) {
    QImage image(control->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    control->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

class DialogIconTest : public DialogFixture {
  protected:
    DialogIconTest() {
        WriteFileBytes(svg, kHairlines);
        WriteFileBytes(notSvg, "<html>no picture</html>");
        resources.icons[kShownIcon] = svg;
        resources.icons[kUnreadableIcon] = notSvg;
        resources.dialogs[430] =
            DialogTemplate{"Icons",
                           170,
                           62,
                           DS_MODALFRAME | WS_CAPTION | WS_SYSMENU,
                           "MS Shell Dlg",
                           8,
                           {
                               {DialogItemKind::Icon, 0, "", 14, 14, 21, 20, 0, kShownIcon},
                               {DialogItemKind::Icon, 0, "", 60, 14, 21, 20, 0, kMissingIcon},
                               {DialogItemKind::Icon, 0, "", 100, 14, 21, 20, 0, kUnreadableIcon},
                           }};
    }

    TempFolder folder;
    std::string svg = folder / "icon.svg";
    std::string notSvg = folder / "icon.html";
};

TEST_F(DialogIconTest, ShowsTheIconAtItsPlaceSharpAtEveryDensityOrNothing) {
    auto look = [&](QDialog& window) {
        const QList<DialogIcon*> icons = window.findChildren<DialogIcon*>();
        ASSERT_EQ(icons.size(), 3);
        const DialogUnits units = DialogUnits::ForFont(window.font());
        EXPECT_EQ(icons[0]->geometry(), QRect(units.ToPixelsX(14), units.ToPixelsY(14), 32, 32));
        EXPECT_EQ(icons[0]->IconId(), kShownIcon);
        EXPECT_EQ(Painted(icons[0]), RenderedAt(svg, 32));
        // On a denser screen the picture is drawn afresh for its pixels.
        QImage dense = icons[0]->Icon().pixmap(QSize(32, 32), 2.0).toImage();
        dense.setDevicePixelRatio(1);
        EXPECT_EQ(dense.convertToFormat(QImage::Format_ARGB32_Premultiplied), RenderedAt(svg, 64));

        QImage nothing(32, 32, QImage::Format_ARGB32_Premultiplied);
        nothing.fill(Qt::transparent);
        for (DialogIcon* empty : {icons[1], icons[2]}) {
            EXPECT_EQ(empty->size(), QSize(32, 32));
            EXPECT_TRUE(empty->Icon().isNull());
            EXPECT_EQ(Painted(empty), nothing);
        }
        window.close();
    };
    CDialogEx dialog(430, view);
    EXPECT_TRUE(RunModal([&] { return dialog.DoModal(); }, look).shown);
}

}  // namespace
