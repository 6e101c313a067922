// The main frame takes its window icon, and the program its icon, from the
// icons table under the frame's resource id; without an icon that draws
// there, the window has none and nothing fails.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QSvgRenderer>
#include <QWidget>
#include <memory>

#include "SvgPictures.h"
#include "framework/CDocument.h"
#include "framework/CFrameWnd.h"
#include "framework/CScrollView.h"
#include "framework/CSingleDocTemplate.h"
#include "framework/CWinApp.h"
#include "framework/ResourceModule.h"
#include "framework/qt/NativeWidgets.h"
#include "support/FileBytes.h"
#include "support/IconPixels.h"
#include "support/TempFolder.h"

namespace {

constexpr int kFrameId = 9;

struct IconSource {
    const char* name;
    // The file the table names under the frame's id; null when it names none.
    const char* fileName;
    // What is in that file; null when it does not exist.
    const char* contents;
    bool shown;
};

void PrintTo(const IconSource& source, std::ostream* out) {
    *out << "{" << source.name << "}";
}

class FrameIconTest : public testing::TestWithParam<IconSource> {
  protected:
    FrameIconTest() : app("Icons") {
        // An icon under another id is never the frame's.
        WriteFileBytes(folder / "other.svg", SolidSquareSvg("#0000ff"));
        resources.icons[kFrameId + 1] = folder / "other.svg";
    }
    ~FrameIconTest() override {
        app.CloseAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::setWindowIcon(QIcon());
    }

    // The program started the way a program starts its main window.
    CFrameWnd* StartedFrame() {
        app.SetResourceModule(&resources);
        app.AddDocTemplate(std::make_unique<CSingleDocTemplate>(
            kFrameId, [] { return std::make_unique<CDocument>(); },
            [] { return std::make_unique<CFrameWnd>(); },
            [] { return std::make_unique<CScrollView>(); }));
        app.OnFileNew();
        return app.GetMainWnd();
    }

    TempFolder folder;
    ResourceModule resources;
    CWinApp app;
};

TEST_P(FrameIconTest, TheFrameAndTheProgramShowTheIconOfTheFramesId) {
    const IconSource& source = GetParam();
    if (source.fileName != nullptr) {
        resources.icons[kFrameId] = folder / source.fileName;
        if (source.contents != nullptr) WriteFileBytes(folder / source.fileName, source.contents);
    }
    CFrameWnd* frame = StartedFrame();
    ASSERT_NE(frame, nullptr);
    QWidget* window = NativeWidget(frame);
    // Set on the window itself, not fallen back on from the program.
    EXPECT_EQ(window->testAttribute(Qt::WA_SetWindowIcon), source.shown);
    EXPECT_EQ(QApplication::windowIcon().isNull(), !source.shown);
    if (!source.shown) return;

    QSvgRenderer renderer(QString::fromStdString(resources.icons.at(kFrameId)));
    for (int size : {16, 64}) {
        SCOPED_TRACE(size);
        const QImage drawn = RenderedSvg(renderer, size);
        EXPECT_EQ(PlainPixels(window->windowIcon().pixmap(QSize(size, size), 1.0).toImage()),
                  drawn);
        EXPECT_EQ(PlainPixels(QApplication::windowIcon().pixmap(QSize(size, size), 1.0).toImage()),
                  drawn);
    }
}

const std::string kRedSquare = SolidSquareSvg("#ff0000");

INSTANTIATE_TEST_SUITE_P(
    Sources, FrameIconTest,
    testing::Values(IconSource{"Drawn", "red.svg", kRedSquare.c_str(), true},
                    IconSource{"NoneUnderTheId", nullptr, nullptr, false},
                    IconSource{"NotSvg", "page.svg", "<html>not a picture</html>", false},
                    IconSource{"Missing", "gone.svg", nullptr, false}),
    [](const testing::TestParamInfo<IconSource>& info) { return info.param.name; });

}  // namespace
