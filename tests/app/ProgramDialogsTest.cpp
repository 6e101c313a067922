// The reader's two dialogs: the book information over an open comic, and
// the About box over the main window. Only a command reaches them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTest>
#include <functional>

#include "app/ReaderSession.h"
#include "framework/CFrameWnd.h"
#include "framework/qt/DialogIcon.h"
#include "framework/qt/DialogUnits.h"
#include "framework/qt/NativeWidgets.h"
#include "res/ProgramResources.h"
#include "strings/ResourceIds.h"
#include "support/ModalDialog.h"
#include "support/ScratchHome.h"
#include "view/CInfoDlg.h"
#include "view/CPanelvueView.h"

namespace {

// The fields in creation order, with the label each stands beside.
const std::vector<std::pair<int, QString>> kInfoFields = {
    {IDC_INFO_TITLE, "Title"},         {IDC_INFO_AUTHORS, "Authors"},
    {IDC_INFO_PUBLISHER, "Publisher"}, {IDC_INFO_PUBLICATION_YEAR, "Publication year"},
    {IDC_INFO_IBSN, "IBSN"},           {IDC_INFO_CONTRIBUTOR, "Contributor"},
    {IDC_INFO_RIGHTS, "Rights"},
};

// Gathers the text of every QLabel under the dialog, nested ones included, in the order
// findChildren yields them, so comparing the result with an expected list checks the labels' order
// and that no extra label exists.
QStringList LabelTexts(const QDialog& window) {
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>()) texts << label->text();
    return texts;
}

// Every label shows its whole text and lies inside the dialog.
void ExpectNoLabelCutOff(const QDialog& window) {
    // A label narrower or shorter than its size hint would clip its text; geometry() is in the
    // parent's coordinates, which are the dialog's own for labels placed directly on it.
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        EXPECT_GE(label->height(), label->sizeHint().height()) << label->text().toStdString();
        EXPECT_TRUE(window.rect().contains(label->geometry())) << label->text().toStdString();
    }
}

// The OK button is the default one and has the focus.
void ExpectOkDefaultWithFocus(QDialog& window) {
    // Controls are found by an object name equal to their resource id written as a number, so the
    // OK button is the child named after IDOK.
    auto* ok = window.findChild<QPushButton*>(QString::number(IDOK));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(window.focusWidget(), ok);
}

class ProgramDialogsTest : public testing::Test {
  protected:
    void OpenComic() {
        ASSERT_TRUE(session.OpenComic(home / "book.cbz", {{60, 90, 0x808080}}, std::nullopt));
    }

    // Routes the command inside RunModal; the first callable returns 0 as the run's result, and
    // whileShown runs while a dialog is up and must close it, otherwise the returned ModalRun
    // reports it as left open.
    ModalRun Send(unsigned command, const std::function<void(QDialog&)>& whileShown) {
        return RunModal(
            [&] {
                session.Frame()->RouteCommand(command);
                return 0;
            },
            whileShown);
    }

    ScratchHome home;
    ReaderSession session;
};

// Without an open comic the command brings up no dialog, so the closing callback never runs and
// run.shown stays false.
TEST_F(ProgramDialogsTest, BookInformationNeedsAComic) {
    ASSERT_TRUE(session.Start());
    ModalRun run = Send(ID_BOOK_INFORMATION, [](QDialog& window) { window.close(); });
    EXPECT_FALSE(run.shown);
}

TEST_F(ProgramDialogsTest, BookInformationShowsSevenEmptyReadOnlyFieldsWithTheirLabels) {
    OpenComic();
    ModalRun run = Send(ID_BOOK_INFORMATION, [&](QDialog& window) {
        EXPECT_EQ(window.windowTitle(), "Infomation");
        // The information dialog belongs to the view's widget, while the About box further down
        // belongs to the frame's.
        EXPECT_EQ(window.parentWidget(), NativeWidget(session.View()));
        EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "fixed size";
        const QList<QLineEdit*> fields = window.findChildren<QLineEdit*>();
        // findChildren returns the fields in creation order, which is the order of kInfoFields, so
        // index i pairs each field with its id and label.
        ASSERT_EQ(fields.size(), 7);
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(kInfoFields[i].second.toStdString());
            EXPECT_EQ(fields[i]->objectName(), QString::number(kInfoFields[i].first));
            EXPECT_EQ(fields[i]->text(), "");
            EXPECT_TRUE(fields[i]->isReadOnly());
            EXPECT_TRUE(fields[i]->hasFrame());
            EXPECT_EQ(fields[i]->focusPolicy(), Qt::StrongFocus) << "a tab stop";
        }
        QStringList labels;
        for (const auto& field : kInfoFields) labels << field.second;
        EXPECT_EQ(LabelTexts(window), labels);
        ExpectNoLabelCutOff(window);
        ExpectOkDefaultWithFocus(window);
        // Tab goes from OK through the fields in order.
        for (int i = 0; i < 7; ++i) {
            // Focus starts on OK, so the first Tab reaches field 0, and each further Tab reaches
            // the next field.
            QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(window.focusWidget(), fields[i]);
        }
        // Return on the last field presses the default OK button, which closes the dialog;
        // run.leftOpen then stays false.
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
    });
    EXPECT_TRUE(run.shown);
    EXPECT_FALSE(run.leftOpen);
}

// The command puts the application's title into the first field; the
// dialog's other members reach their own fields.
TEST_F(ProgramDialogsTest, TheFieldsShowTheTitleAndTheDialogsMembers) {
    OpenComic();
    // The text is set on the application before the command, and the command copies it into the
    // title field.
    session.app.infoText = "The Kestrel's Flight";
    ModalRun run = Send(ID_BOOK_INFORMATION, [](QDialog& window) {
        EXPECT_EQ(window.findChild<QLineEdit*>(QString::number(IDC_INFO_TITLE))->text(),
                  "The Kestrel's Flight");
        window.close();
    });
    EXPECT_TRUE(run.shown);

    // Built directly rather than through a command, so each member can be set before DoModal and
    // checked against its field in the order of kInfoFields and expected.
    CInfoDlg dialog(session.View());
    dialog.title = "title";
    dialog.authors = "authors";
    dialog.publisher = "publisher";
    dialog.publicationYear = "1987";
    dialog.ibsn = "978-0-00-000000-0";
    dialog.contributor = "contributor";
    dialog.rights = "rights";
    const std::vector<std::string> expected = {
        "title", "authors", "publisher", "1987", "978-0-00-000000-0", "contributor", "rights"};
    // The first callable's return value, here DoModal's, becomes run.result; closing with Escape
    // makes it IDCANCEL.
    run = RunModal([&] { return dialog.DoModal(); },
                   [&](QDialog& window) {
                       for (size_t i = 0; i < kInfoFields.size(); ++i)
                           EXPECT_EQ(
                               window.findChild<QLineEdit*>(QString::number(kInfoFields[i].first))
                                   ->text()
                                   .toStdString(),
                               expected[i]);
                       QTest::keyClick(window.focusWidget(), Qt::Key_Escape);
                   });
    EXPECT_EQ(run.result, IDCANCEL);
}

TEST_F(ProgramDialogsTest, AboutShowsTheNameVersionNoticeAndIconOverTheMainWindow) {
    ASSERT_TRUE(session.Start());
    session.Frame()->ShowWindow();
    ModalRun run = Send(ID_APP_ABOUT, [&](QDialog& window) {
        EXPECT_EQ(window.windowTitle(), "About Panelvue");
        EXPECT_EQ(window.parentWidget(), NativeWidget(session.Frame()));
        EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "fixed size";
        EXPECT_EQ(LabelTexts(window),
                  (QStringList{"Panelvue, Version 1.0",
                               QString::fromUtf8("Copyright © 2026 Marrowdale")}));
        ExpectNoLabelCutOff(window);
        ExpectOkDefaultWithFocus(window);

        // The application's icon, as its resource draws it, or nothing while
        // the resources have none.
        auto* icon = window.findChild<DialogIcon*>();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->IconId(), IDR_MAINFRAME);
        // The icon stands 14 dialog units from the top-left corner, converted to pixels through
        // the dialog font's units, and is always 32 by 32 pixels.
        const DialogUnits units = DialogUnits::ForFont(window.font());
        EXPECT_EQ(icon->geometry(), QRect(units.ToPixelsX(14), units.ToPixelsY(14), 32, 32));
        // Both images start fully transparent, so when the resources hold no IDR_MAINFRAME icon
        // the expected image stays blank and the painted one must be blank as well.
        QImage painted(32, 32, QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        icon->render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);
        QImage expected(32, 32, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        const auto& icons = ProgramResources().icons;
        auto source = icons.find(IDR_MAINFRAME);
        // When the SVG exists it is drawn into the expected image, and the painted one must also
        // differ from a blank image, so the final equality cannot pass merely because both are
        // empty.
        if (source != icons.end()) {
            QSvgRenderer renderer(QString::fromStdString(source->second));
            ASSERT_TRUE(renderer.isValid()) << source->second;
            QPainter painter(&expected);
            renderer.render(&painter, QRectF(0, 0, 32, 32));
            painter.end();
            QImage blank(32, 32, QImage::Format_ARGB32_Premultiplied);
            blank.fill(Qt::transparent);
            EXPECT_NE(painted, blank) << "the icon shows something";
        }
        EXPECT_EQ(painted, expected);
        QTest::mouseClick(window.findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
    });
    EXPECT_TRUE(run.shown);
    EXPECT_FALSE(run.leftOpen);
}

// Each dialog, and each way the user closes it.
struct Closing {
    // The test name suffix, the command that opens the dialog, and the action that closes it.
    const char* name;
    unsigned command;
    std::function<void(QDialog&)> close;
};

class ProgramDialogClosingTest : public ProgramDialogsTest,
                                 public testing::WithParamInterface<Closing> {};

TEST_P(ProgramDialogClosingTest, ClosesWithoutAWindowLeftBehind) {
    OpenComic();
    ModalRun run = Send(GetParam().command, GetParam().close);
    EXPECT_TRUE(run.shown);
    EXPECT_FALSE(run.leftOpen);
    // Events still queued after the modal run are processed before the top-level widgets are
    // inspected, so any dialog still present afterwards was genuinely left behind.
    ReaderSession::ProcessEvents();
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QDialog*>(widget), nullptr) << "a dialog was left behind";
    // Closing either dialog by any of the three routes raises no message box.
    EXPECT_TRUE(session.messages.empty());
}

// Each of these three helpers closes the dialog in one way: a mouse click on OK, Escape sent to
// the focused widget, or the window's own close.
void ClickOk(QDialog& window) {
    QTest::mouseClick(window.findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
}
void PressEscape(QDialog& window) {
    QTest::keyClick(window.focusWidget(), Qt::Key_Escape);
}
void CloseBox(QDialog& window) {
    window.close();
}

// The name lambda turns each case's name into the test's suffix, for example
// Dialogs/ProgramDialogClosingTest.AboutByEscape.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, ProgramDialogClosingTest,
    testing::Values(Closing{"InformationByOk", ID_BOOK_INFORMATION, ClickOk},
                    Closing{"InformationByEscape", ID_BOOK_INFORMATION, PressEscape},
                    Closing{"InformationByCloseBox", ID_BOOK_INFORMATION, CloseBox},
                    Closing{"AboutByOk", ID_APP_ABOUT, ClickOk},
                    Closing{"AboutByEscape", ID_APP_ABOUT, PressEscape},
                    Closing{"AboutByCloseBox", ID_APP_ABOUT, CloseBox}),
    [](const testing::TestParamInfo<Closing>& info) { return std::string(info.param.name); });

// Only a command sent from code reaches the dialogs: no menu item, key or
// toolbar button carries either.
TEST(ProgramDialogsResourcesTest, NoMenuKeyOrButtonSendsTheDialogCommands) {
    // For both commands, every menu item in every popup, every accelerator entry and every toolbar
    // button in the program's resources must carry some other id.
    const ResourceModule& resources = ProgramResources();
    for (unsigned command : {ID_BOOK_INFORMATION, ID_APP_ABOUT}) {
        for (const auto& [id, menu] : resources.menus)
            for (const PopupTemplate& popup : menu.popups)
                for (const MenuItemTemplate& item : popup.items) EXPECT_NE(item.id, command);
        for (const auto& [id, table] : resources.accelerators)
            for (const AcceleratorEntry& entry : table) EXPECT_NE(entry.command, command);
        for (const auto& [id, bar] : resources.toolBars)
            for (unsigned button : bar.buttons) EXPECT_NE(button, command);
    }
}

}  // namespace
