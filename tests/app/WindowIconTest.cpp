// The reader's window carries the program's icon, drawn from its SVG at each
// size the desktop asks for, and so do dialogs and message boxes, which take
// the program's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QSvgRenderer>
#include <QWidget>

#include "app/ReaderSession.h"
#include "framework/qt/NativeWidgets.h"
#include "res/ProgramResources.h"
#include "strings/ResourceIds.h"
#include "support/IconPixels.h"

namespace {

QImage PictureAt(const QIcon& icon, int size) {
    return PlainPixels(icon.pixmap(QSize(size, size), 1.0).toImage());
}

TEST(WindowIconTest, TheWindowAndTheProgramShowTheApplicationIcon) {
    ReaderSession session;
    ASSERT_TRUE(session.Start());
    QWidget* window = NativeWidget(session.Frame());
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->windowIcon().isNull());
    EXPECT_TRUE(window->testAttribute(Qt::WA_SetWindowIcon));

    QSvgRenderer renderer(QString::fromStdString(ProgramResources().icons.at(IDR_MAINFRAME)));
    ASSERT_TRUE(renderer.isValid());
    for (int size : {16, 48, 256}) {
        SCOPED_TRACE(size);
        const QImage drawn = RenderedSvg(renderer, size);
        EXPECT_EQ(PictureAt(window->windowIcon(), size), drawn);
        EXPECT_EQ(PictureAt(QApplication::windowIcon(), size), drawn);
    }
}

}  // namespace
