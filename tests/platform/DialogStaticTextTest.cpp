// What a static text shows of the "&" in its text: a mnemonic that moves the
// focus to the next field, or the character itself.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "DialogFixture.h"
#include "framework/CDialogEx.h"
#include "support/ModalDialog.h"

namespace {

constexpr int kDialogId = 420;

DialogTemplate Statics() {
    return DialogTemplate{
        "Statics",
        200,
        80,
        DS_MODALFRAME | WS_CAPTION | WS_SYSMENU,
        "MS Shell Dlg",
        8,
        {
            {DialogItemKind::Edit, 1001, "", 60, 7, 130, 14, WS_BORDER | WS_TABSTOP},
            {DialogItemKind::StaticText, 0, "&Name", 7, 30, 40, 8},
            {DialogItemKind::Edit, 1002, "", 60, 28, 130, 14, WS_BORDER | WS_TABSTOP},
            {DialogItemKind::StaticText, 0, "R&&D", 7, 45, 40, 8, SS_NOPREFIX},
            {DialogItemKind::StaticText, 0, "Fish && Chips", 7, 60, 60, 8},
        }};
}

class DialogStaticTextTest : public DialogFixture {
  protected:
    DialogStaticTextTest() { resources.dialogs[kDialogId] = Statics(); }
};

TEST_F(DialogStaticTextTest, AmpersandsShowAsTheStyleSays) {
    auto look = [&](QDialog& window) {
        const QList<QLabel*> labels = window.findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 3);
        // Each label takes the room of what it shows: as much as a plain
        // label of that text, which has no mnemonic.
        const char* shown[] = {"Name", "R&&D", "Fish & Chips"};
        for (int i = 0; i < 3; ++i) {
            QLabel plain;
            plain.setFont(labels[i]->font());
            plain.setTextFormat(Qt::PlainText);
            plain.setText(shown[i]);
            EXPECT_EQ(labels[i]->sizeHint().width(), plain.sizeHint().width()) << shown[i];
        }
        EXPECT_EQ(labels[0]->buddy(), window.findChild<QLineEdit*>("1002"));
        EXPECT_EQ(labels[1]->buddy(), nullptr) << "no mnemonic without a prefix";

        // Alt and the letter move the focus to the field after the label.
        ASSERT_EQ(window.focusWidget(), window.findChild<QLineEdit*>("1001"));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(window.focusWidget(), window.findChild<QLineEdit*>("1002"));
        window.close();
    };
    CDialogEx dialog(kDialogId, view);
    EXPECT_TRUE(RunModal([&] { return dialog.DoModal(); }, look).shown);
}

}  // namespace
