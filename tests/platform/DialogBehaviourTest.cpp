// A modal dialog as the user works it: the fields filled from and read back
// into the dialog's variables, the focus, Tab, Enter, Esc and the close box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "DialogFixture.h"
#include "framework/CDialogEx.h"
#include "framework/CWinApp.h"
#include "framework/qt/NativeWidgets.h"
#include "support/ModalDialog.h"

namespace {

constexpr int kFieldsDialog = 500;
constexpr int kNameField = 1001;
constexpr int kNoteField = 1002;
constexpr int kHiddenField = 1003;

// Two fields Tab visits, the second read-only, a third field outside the
// tab order, Cancel, and OK as the default button.
DialogTemplate FieldsTemplate() {
    return DialogTemplate{
        "Fields",
        200,
        100,
        DS_MODALFRAME | WS_CAPTION | WS_SYSMENU,
        "MS Shell Dlg",
        8,
        {
            {DialogItemKind::StaticText, 0, "&Name", 7, 9, 40, 8, WS_GROUP},
            {DialogItemKind::Edit, kNameField, "", 50, 7, 140, 14,
             WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
            {DialogItemKind::StaticText, 0, "Note", 7, 30, 40, 8, WS_GROUP},
            {DialogItemKind::Edit, kNoteField, "", 50, 28, 140, 14,
             WS_BORDER | WS_TABSTOP | ES_READONLY | ES_AUTOHSCROLL},
            {DialogItemKind::Edit, kHiddenField, "", 50, 49, 140, 14, ES_AUTOHSCROLL},
            {DialogItemKind::PushButton, IDCANCEL, "Cancel", 86, 80, 50, 14, WS_TABSTOP},
            {DialogItemKind::DefPushButton, IDOK, "OK", 140, 80, 50, 14, WS_TABSTOP},
        }};
}

class FieldsDialog : public CDialogEx {
  public:
    using CDialogEx::CDialogEx;

    std::string name;
    std::string note;
    std::string hidden;
    int okCalls = 0;
    int cancelCalls = 0;
    // A dialog that refuses to be cancelled, as one may while work is unsaved.
    bool refuseCancel = false;
    // A binding to a control the template does not have.
    bool bindMissingControl = false;

  protected:
    void DoDataExchange(DataExchange& exchange) override {
        DDX_Text(exchange, kNameField, name);
        DDX_Text(exchange, kNoteField, note);
        DDX_Text(exchange, kHiddenField, hidden);
        std::string nowhere;
        if (bindMissingControl) DDX_Text(exchange, 9999, nowhere);
    }
    void OnOK() override {
        ++okCalls;
        CDialogEx::OnOK();
    }
    void OnCancel() override {
        ++cancelCalls;
        if (!refuseCancel) CDialogEx::OnCancel();
    }
};

QLineEdit* Field(QDialog& window, int id) {
    return window.findChild<QLineEdit*>(QString::number(id));
}

QPushButton* Button(QDialog& window, int id) {
    return window.findChild<QPushButton*>(QString::number(id));
}

class DialogBehaviourTest : public DialogFixture {
  protected:
    DialogBehaviourTest() {
        resources.dialogs[kFieldsDialog] = FieldsTemplate();
        dialog.name = "Größe – 漫画 ✓";
        dialog.note = "read only";
        dialog.hidden = "kept aside";
    }

    ModalRun Run(const std::function<void(QDialog&)>& whileShown) {
        return RunModal([this] { return dialog.DoModal(); }, whileShown);
    }

    FieldsDialog dialog{kFieldsDialog, view};
};

// How the user ends the dialog, after typing a new name; what DoModal then
// returns, and whether the name typed reached the variable.
struct Ending {
    const char* name;
    std::function<void(QDialog&)> end;
    int result;
    bool copiedBack;
};

class DialogEndingTest : public DialogBehaviourTest, public testing::WithParamInterface<Ending> {};

TEST_P(DialogEndingTest, EndsWithItsResultAndCopiesTheFieldsBackOnlyOnOk) {
    const Ending& ending = GetParam();
    QPointer<QDialog> shown;
    ModalRun run = Run([&](QDialog& window) {
        shown = &window;
        // Filled from the variables, UTF-8 and all.
        EXPECT_EQ(Field(window, kNameField)->text(), QString::fromUtf8("Größe – 漫画 ✓"));
        EXPECT_EQ(Field(window, kNoteField)->text(), "read only");
        EXPECT_EQ(Field(window, kHiddenField)->text(), "kept aside");
        QLineEdit* name = Field(window, kNameField);
        name->selectAll();
        QTest::keyClicks(name, "Zoe");
        Field(window, kHiddenField)->setText(QString::fromUtf8("geändert ✓"));
        ending.end(window);
    });
    ASSERT_TRUE(run.shown);
    EXPECT_FALSE(run.leftOpen) << "the dialog ended by itself";
    EXPECT_EQ(run.result, ending.result);
    EXPECT_EQ(dialog.name, ending.copiedBack ? "Zoe" : "Größe – 漫画 ✓");
    EXPECT_EQ(dialog.hidden, ending.copiedBack ? "geändert ✓" : "kept aside");
    EXPECT_EQ(dialog.okCalls + dialog.cancelCalls, 1) << "through OnOK or OnCancel, once";
    EXPECT_TRUE(shown.isNull()) << "the window is gone when DoModal returns";
    EXPECT_EQ(dialog.window(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, DialogEndingTest,
    testing::Values(
        Ending{"OkButton", [](QDialog& w) { QTest::mouseClick(Button(w, IDOK), Qt::LeftButton); },
               IDOK, true},
        // Enter in a field presses the default button, OK.
        Ending{"EnterInAField",
               [](QDialog& w) { QTest::keyClick(Field(w, kNameField), Qt::Key_Return); }, IDOK,
               true},
        Ending{"EnterInAReadOnlyField",
               [](QDialog& w) { QTest::keyClick(Field(w, kNoteField), Qt::Key_Enter); }, IDOK,
               true},
        Ending{"CancelButton",
               [](QDialog& w) { QTest::mouseClick(Button(w, IDCANCEL), Qt::LeftButton); }, IDCANCEL,
               false},
        Ending{"Escape", [](QDialog& w) { QTest::keyClick(Field(w, kNameField), Qt::Key_Escape); },
               IDCANCEL, false},
        // What the window system sends when the close box is clicked.
        Ending{"CloseBox", [](QDialog& w) { w.close(); }, IDCANCEL, false}),
    [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

TEST_F(DialogBehaviourTest, FocusStartsOnTheFirstTabStopAndTabFollowsCreationOrder) {
    std::vector<QString> visited;
    Run([&](QDialog& window) {
        QWidget* focus = window.focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->objectName(), QString::number(kNameField));
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
            visited.push_back(window.focusWidget()->objectName());
        }
        // The field outside the tab order still takes a click.
        QTest::mouseClick(Field(window, kHiddenField), Qt::LeftButton);
        EXPECT_EQ(window.focusWidget(), Field(window, kHiddenField));
        EXPECT_EQ(window.findChild<QLabel*>()->focusPolicy(), Qt::NoFocus);
        window.close();
    });
    EXPECT_EQ(visited, (std::vector<QString>{QString::number(kNoteField), QString::number(IDCANCEL),
                                             QString::number(IDOK), QString::number(kNameField)}));
}

TEST_F(DialogBehaviourTest, ReadOnlyFieldsTakeNoTypingAndOthersDo) {
    Run([&](QDialog& window) {
        for (int id : {kNoteField, kNameField}) {
            QLineEdit* field = Field(window, id);
            field->setFocus();
            field->setCursorPosition(2);
            QTest::keyClicks(field, "xy");
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClick(field, Qt::Key_Delete);
        }
        EXPECT_EQ(Field(window, kNoteField)->text(), "read only");
        EXPECT_TRUE(Field(window, kNoteField)->isReadOnly());
        EXPECT_EQ(Field(window, kNameField)->text(), QString::fromUtf8("Grxße – 漫画 ✓"));
        window.close();
    });
}

// Esc and the close box ask OnCancel, which may keep the dialog up.
TEST_F(DialogBehaviourTest, EscAndTheCloseBoxGoThroughOnCancel) {
    dialog.refuseCancel = true;
    ModalRun run = Run([&](QDialog& window) {
        QTest::keyClick(Field(window, kNameField), Qt::Key_Escape);
        window.close();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(dialog.cancelCalls, 2);
        QTest::mouseClick(Button(window, IDOK), Qt::LeftButton);
    });
    EXPECT_FALSE(run.leftOpen);
    EXPECT_EQ(run.result, IDOK);
}

// A binding to a control that does not exist fails the exchange: OK then
// neither copies nor ends.
TEST_F(DialogBehaviourTest, AFailedExchangeKeepsTheDialogUp) {
    dialog.bindMissingControl = true;
    ModalRun run = Run([&](QDialog& window) {
        EXPECT_FALSE(dialog.UpdateData(true));
        QTest::mouseClick(Button(window, IDOK), Qt::LeftButton);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(dialog.okCalls, 1);
        QTest::keyClick(Field(window, kNameField), Qt::Key_Escape);
    });
    EXPECT_FALSE(run.leftOpen);
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_FALSE(dialog.UpdateData(false)) << "no window, no exchange";
}

TEST_F(DialogBehaviourTest, OverTheViewAndModalToItsWindow) {
    Run([&](QDialog& window) {
        EXPECT_EQ(window.window(), &window) << "a window of its own";
        EXPECT_EQ(window.parentWidget()->window(), NativeWidget(frame.get()));
        EXPECT_EQ(window.windowModality(), Qt::WindowModal);
        EXPECT_EQ(window.windowTitle(), "Fields");
        EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(window.windowFlags() & Qt::WindowContextHelpButtonHint);
        window.close();
    });
}

// The view and its frame go while the dialog is up: the dialog goes with
// them and DoModal returns as if cancelled.
TEST_F(DialogBehaviourTest, AParentThatGoesTakesTheDialogWithIt) {
    ModalRun run = Run([&](QDialog&) { frame.reset(); });
    EXPECT_TRUE(run.shown);
    EXPECT_FALSE(run.leftOpen);
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_EQ(dialog.okCalls + dialog.cancelCalls, 0);
    EXPECT_EQ(dialog.window(), nullptr);
}

TEST_F(DialogBehaviourTest, AMissingTemplateShowsNothing) {
    CDialogEx missing(4242, view);
    ModalRun run =
        RunModal([&] { return missing.DoModal(); }, [](QDialog& window) { window.close(); });
    EXPECT_FALSE(run.shown);
    EXPECT_EQ(run.result, -1);
}

// Without a parent the dialog belongs to the application: its resources,
// over its main window, or on its own when there is none.
TEST(DialogWithoutParentTest, ComesFromTheApplicationsResources) {
    ResourceModule resources;
    resources.dialogs[kFieldsDialog] = FieldsTemplate();
    {
        FieldsDialog orphan(kFieldsDialog);
        EXPECT_EQ(orphan.DoModal(), -1) << "no application, no resources";
    }
    CWinApp app("Dialog test");
    app.SetResourceModule(&resources);
    FieldsDialog dialog(kFieldsDialog);
    dialog.name = "alone";
    ModalRun run = RunModal([&] { return dialog.DoModal(); },
                            [](QDialog& window) {
                                EXPECT_EQ(window.parentWidget(), nullptr);
                                EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
                                EXPECT_EQ(Field(window, kNameField)->text(), "alone");
                                QTest::keyClick(Field(window, kNameField), Qt::Key_Return);
                            });
    EXPECT_EQ(run.result, IDOK);
}

// EndDialog from OnInitDialog: the dialog never shows.
TEST_F(DialogBehaviourTest, EndedBeforeItShowsItNeverShows) {
    class Refused : public CDialogEx {
      public:
        using CDialogEx::CDialogEx;
        bool OnInitDialog() override {
            EndDialog(7);
            return true;
        }
    } refused(kFieldsDialog, view);
    ModalRun run = RunModal([&] { return refused.DoModal(); }, [](QDialog& w) { w.close(); });
    EXPECT_FALSE(run.shown);
    EXPECT_EQ(run.result, 7);
}

}  // namespace
