// Dialog units: the rounding templates were laid out with, the font's base
// units, and every control of a real dialog where its template puts it.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFontMetrics>
#include <climits>

#include "DialogFixture.h"
#include "ScopedAppFont.h"
#include "framework/CDialogEx.h"
#include "framework/qt/DialogUnits.h"
#include "support/ModalDialog.h"

namespace {

struct MulDivCase {
    int number, numerator, denominator, expected;
};

TEST(MulDivTest, RoundsHalvesAwayFromZeroAndRefusesWhatCannotBe) {
    const MulDivCase cases[] = {
        {1, 6, 4, 2},    // 1.5
        {3, 6, 4, 5},    // 4.5
        {5, 7, 4, 9},    // 8.75
        {4, 13, 8, 7},   // 6.5
        {3, 13, 8, 5},   // 4.875
        {1, 13, 8, 2},   // 1.625
        {-1, 6, 4, -2},  // -1.5
        {1, -6, 4, -2},  // -1.5
        {-3, 6, -4, 5},  // 4.5
        {0, 6, 4, 0},
        {255, 6, 4, 383},  // the information dialog's width in the old 6 x 13 font
        {179, 13, 8, 291},
        {INT_MAX, 4, 4, INT_MAX},  // the product needs more than 32 bits
        {INT_MAX, 2, 1, -1},       // the result does not fit
        {7, 6, 0, -1},
    };
    for (const MulDivCase& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

struct ConversionCase {
    int baseX, baseY;
    int x, y, cx, cy;
    QRect expected;
};

// Each value converts on its own: a width is not the difference of two
// rounded edges.
TEST(DialogUnitsTest, ConvertsEachValueWithTheBaseUnits) {
    const ConversionCase cases[] = {
        {6, 13, 7, 9, 14, 8, QRect(11, 15, 21, 13)},
        {6, 13, 89, 7, 159, 15, QRect(134, 11, 239, 24)},
        {6, 13, 198, 158, 50, 14, QRect(297, 257, 75, 23)},
        {7, 16, 89, 7, 159, 15, QRect(156, 14, 278, 30)},
        {8, 17, 1, 1, 1, 1, QRect(2, 2, 2, 2)},
        {9, 22, 42, 14, 114, 8, QRect(95, 39, 257, 22)},
    };
    for (const ConversionCase& c : cases) {
        DialogUnits units(c.baseX, c.baseY);
        EXPECT_EQ(units.ToPixels(c.x, c.y, c.cx, c.cy), c.expected)
            << "base " << c.baseX << " x " << c.baseY << ", units " << c.x << "," << c.y << " "
            << c.cx << "x" << c.cy;
    }
}

// In a monospaced font every letter's advance is the average, so the base
// width is that advance whatever way the alphabet is summed and halved.
TEST(DialogUnitsTest, TheBaseUnitsOfAFontAreItsAverageLetterWidthAndLineHeight) {
    for (int pixelSize : {9, 12, 15, 22, 31}) {
        QFont font = MonospacedFont(pixelSize);
        QFontMetrics metrics(font);
        ASSERT_EQ(metrics.horizontalAdvance('a'), metrics.horizontalAdvance('W')) << "monospaced";
        DialogUnits units = DialogUnits::ForFont(font);
        EXPECT_EQ(units.BaseX(), metrics.horizontalAdvance('M')) << pixelSize << " px";
        EXPECT_EQ(units.BaseY(), metrics.height()) << pixelSize << " px";
    }
}

// Every kind of control, none of whose texts needs more room than it has.
DialogTemplate EveryKind() {
    return DialogTemplate{
        "Every kind",
        180,
        90,
        DS_MODALFRAME | WS_CAPTION | WS_SYSMENU,
        "MS Shell Dlg",
        8,
        {
            {DialogItemKind::StaticText, 0, "Name", 7, 9, 40, 8},
            {DialogItemKind::Edit, 1001, "", 51, 7, 122, 14, WS_TABSTOP},
            {DialogItemKind::Icon, 0, "", 7, 30, 21, 20, 0, 77},
            {DialogItemKind::PushButton, 1002, "Go", 65, 69, 50, 14, WS_TABSTOP},
            {DialogItemKind::DefPushButton, IDOK, "OK", 123, 69, 50, 14, WS_TABSTOP},
        }};
}

class DialogPlacementTest : public DialogFixture {};

TEST_F(DialogPlacementTest, ControlsAndClientAreaSitWhereTheTemplateSaysInTheDialogFont) {
    resources.dialogs[400] = EveryKind();
    const DialogTemplate& dialog = resources.dialogs[400];
    for (int pixelSize : {10, 13, 19}) {
        SCOPED_TRACE(testing::Message() << pixelSize << " px");
        ScopedAppFont font(MonospacedFont(pixelSize));
        const QFontMetrics metrics(MonospacedFont(pixelSize));
        const DialogUnits units(metrics.horizontalAdvance('x'), metrics.height());
        auto look = [&](QDialog& window) {
            EXPECT_EQ(window.size(), QSize(units.ToPixelsX(180), units.ToPixelsY(90)));
            EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "fixed size";
            std::vector<QWidget*> controls;
            for (QObject* child : window.children())
                if (child->isWidgetType()) controls.push_back(static_cast<QWidget*>(child));
            ASSERT_EQ(controls.size(), dialog.items.size());
            for (size_t i = 0; i < controls.size(); ++i) {
                const DialogItemTemplate& item = dialog.items[i];
                QRect expected = units.ToPixels(item.x, item.y, item.cx, item.cy);
                // An icon control sizes itself to the icon.
                if (item.kind == DialogItemKind::Icon) expected.setSize(QSize(32, 32));
                EXPECT_EQ(controls[i]->geometry(), expected) << "item " << i + 1;
            }
            window.close();
        };
        CDialogEx shown(400, view);
        ModalRun run = RunModal([&] { return shown.DoModal(); }, look);
        EXPECT_TRUE(run.shown);
        EXPECT_EQ(run.result, IDCANCEL);
    }
}

}  // namespace
