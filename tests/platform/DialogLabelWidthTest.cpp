// Labels are never cut off in a font wider than the template's: a static
// text grows to its text, and the dialog grows only when the label would
// otherwise run into the template's right margin.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

#include "DialogFixture.h"
#include "ScopedAppFont.h"
#include "framework/CDialogEx.h"
#include "framework/qt/DialogUnits.h"
#include "support/ModalDialog.h"

namespace {

constexpr int kDialogId = 410;
// The label's left edge; the field beside it, the rightmost control, ends
// 7 units short of the dialog's right edge.
constexpr int kLabelX = 7;
constexpr int kDialogWidth = 160;

DialogTemplate WithLabel(const char* text, int labelUnits) {
    return DialogTemplate{"Label",
                          kDialogWidth,
                          40,
                          DS_MODALFRAME | WS_CAPTION | WS_SYSMENU,
                          "MS Shell Dlg",
                          8,
                          {
                              {DialogItemKind::StaticText, 0, text, kLabelX, 9, labelUnits, 8},
                              {DialogItemKind::Edit, 1001, "", 60, 20, 93, 14, WS_TABSTOP},
                          }};
}

// A label's text and the width its template gives it (in dialog units, 4 to
// a monospaced letter); what must become of the label and of the dialog.
struct LabelCase {
    const char* name;
    const char* text;
    int labelUnits;
    bool labelWidened;
    bool dialogWidened;
};

class DialogLabelWidthTest : public DialogFixture, public testing::WithParamInterface<LabelCase> {};

TEST_P(DialogLabelWidthTest, TheLabelShowsAllItsTextAndTheDialogGrowsOnlyAsNeeded) {
    const LabelCase& c = GetParam();
    resources.dialogs[kDialogId] = WithLabel(c.text, c.labelUnits);
    ScopedAppFont font(MonospacedFont(13));
    const QFontMetrics metrics(MonospacedFont(13));
    const DialogUnits units(metrics.horizontalAdvance('x'), metrics.height());
    const QString text = QString::fromUtf8(c.text);
    // What a label of the text asks for, a pixel or so beyond its advance.
    QLabel plain(text);
    plain.setFont(MonospacedFont(13));
    const int needed = plain.sizeHint().width();
    ASSERT_GE(needed, metrics.horizontalAdvance(text));
    const int templateWidth = units.ToPixelsX(c.labelUnits);
    const int convertedDialog = units.ToPixelsX(kDialogWidth);
    // The field is the rightmost control.
    const int margin = convertedDialog - (units.ToPixelsX(60) + units.ToPixelsX(93));

    auto look = [&](QDialog& window) {
        QLabel* label = window.findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->x(), units.ToPixelsX(kLabelX)) << "the left edge stays";
        EXPECT_EQ(label->width(), std::max(templateWidth, needed))
            << "widened to the text, never narrowed";
        EXPECT_EQ(label->width() > templateWidth, c.labelWidened);
        const int labelRight = label->x() + label->width();
        EXPECT_EQ(window.width(), std::max(convertedDialog, labelRight + margin))
            << "widened by no more than the label needs";
        EXPECT_EQ(window.width() > convertedDialog, c.dialogWidened);
        EXPECT_EQ(window.height(), units.ToPixelsY(40));
        window.close();
    };
    CDialogEx dialog(kDialogId, view);
    EXPECT_TRUE(RunModal([&] { return dialog.DoModal(); }, look).shown);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, DialogLabelWidthTest,
    testing::Values(
        // 5 letters in 6 letters' room.
        LabelCase{"Fits", "Title", 24, false, false},
        // 16 letters in 13 letters' room, with the field far to the right.
        LabelCase{"WidenedInsideTheDialog", "Publication year", 52, true, false},
        // 35 letters: nearly up to the field's right edge, short of the margin.
        LabelCase{"WidenedUpToTheField", "Thirty-five letters up to the edge!", 40, true, false},
        // Runs past the margin and the dialog's edge.
        LabelCase{"WidensTheDialog", "A notice far longer than the template ever planned for", 60,
                  true, true},
        // Not ASCII: measured as the characters it shows.
        LabelCase{
            "WidensTheDialogWithOtherScripts",
            "\u00A9 2026 \u00C9ditions \u00C5ngstr\u00F6m \u2014 Tous droits r\u00E9serv\u00E9s",
            20, true, true}),
    [](const testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

}  // namespace
