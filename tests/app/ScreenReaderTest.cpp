// What a screen reader learns of the reader through the toolkit's
// accessibility interfaces, asked in-process: the view as a picture named by
// the comic and page, the status line's text, the names of the controls and
// the dialogs. The announcements of a change are checked over the real
// accessibility bus (tests/e2e/accessibility.sh): the toolkit sends them
// only while a bridge to assistive technology is active, which the
// offscreen platform never has.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>

#include "app/ReaderSession.h"
#include "framework/CFrameWnd.h"
#include "framework/CStatusBar.h"
#include "framework/qt/NativeWidgets.h"
#include "strings/ResourceIds.h"
#include "support/ModalDialog.h"
#include "support/ScratchHome.h"
#include "view/CPanelvueView.h"

namespace {

class ScreenReaderTest : public testing::Test {
  public:
    void Key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers);
        QApplication::sendEvent(NativeWidget(session.View()), &press);
    }
    // A notch of the wheel; negative turns towards the user.
    void Wheel(int delta) {
        QWidget* view = NativeWidget(session.View());
        QPointF centre = QRectF(view->rect()).center();
        QWheelEvent turn(centre, view->mapToGlobal(centre), QPoint(), QPoint(0, delta),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &turn);
    }

    ScratchHome home;
    ReaderSession session;

  protected:
    // Shown, so that the view is painted.
    void OpenComic() {
        ASSERT_TRUE(
            session.OpenComic(home / "Issue 12.cbz",
                              {{600, 900, 0xFF0000}, {500, 300, 0x00FF00}, {640, 960, 0x0000FF}}));
        session.Frame()->ShowWindow();
        ReaderSession::ProcessEvents();
    }

    QAccessibleInterface* View() const {
        return QAccessible::queryAccessibleInterface(NativeWidget(session.View()));
    }
    QAccessibleInterface* StatusBar() const {
        return QAccessible::queryAccessibleInterface(
            NativeWidget(session.Frame()->GetMessageBar()));
    }
    std::string StatusLine() const { return session.Frame()->GetMessageBar()->GetPaneText(0); }
};

TEST_F(ScreenReaderTest, TheViewIsAFocusablePictureThatSaysWhenNoComicIsOpen) {
    ASSERT_TRUE(session.Start());
    QAccessibleInterface* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->role(), QAccessible::Graphic);
    EXPECT_EQ(view->text(QAccessible::Name), "No comic open");
    EXPECT_TRUE(view->state().focusable);
    EXPECT_EQ(NativeWidget(session.View())->focusPolicy(), Qt::StrongFocus);
    // The surface it is drawn on is part of the picture, not a child; the
    // scroll bars are.
    for (int i = 0; i < view->childCount(); ++i)
        EXPECT_EQ(view->child(i)->role(), QAccessible::ScrollBar);
}

// Every way of reaching a page, whether or not it writes the status line,
// leaves the view named by the page it shows; a zoom and full screen leave
// the name as it was.
struct Step {
    const char* what;
    std::function<void(ScreenReaderTest&)> act;
    QString name;
};

TEST_F(ScreenReaderTest, TheViewsNameFollowsEveryPageChange) {
    OpenComic();
    EXPECT_EQ(View()->text(QAccessible::Name), "Issue 12.cbz, page 1 of 3");
    auto send = [](unsigned id) {
        return [id](ScreenReaderTest& test) { test.session.Frame()->RouteCommand(id); };
    };
    const std::vector<Step> steps = {
        {"Page Up", [](ScreenReaderTest& t) { t.Key(Qt::Key_PageUp); },
         "Issue 12.cbz, page 2 of 3"},
        {"the next image command, which leaves the status line", send(ID_NEXT_IMAGE),
         "Issue 12.cbz, page 3 of 3"},
        {"Left", [](ScreenReaderTest& t) { t.Key(Qt::Key_Left); }, "Issue 12.cbz, page 2 of 3"},
        {"First Page", send(ID_FIRST_PAGE), "Issue 12.cbz, page 1 of 3"},
        {"the wheel, a notch towards the user", [](ScreenReaderTest& t) { t.Wheel(-120); },
         "Issue 12.cbz, page 2 of 3"},
        {"Last Page", send(ID_LAST_PAGE), "Issue 12.cbz, page 3 of 3"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*this);
        EXPECT_EQ(View()->text(QAccessible::Name).toStdString(), step.name.toStdString());
    }

    const QString shown = View()->text(QAccessible::Name);
    Key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(View()->text(QAccessible::Name), shown) << "zoomed in";
    session.Frame()->RouteCommand(ID_FULL_SCREEN);
    ReaderSession::ProcessEvents();
    EXPECT_EQ(View()->text(QAccessible::Name), shown) << "in full screen";
    Key(Qt::Key_Escape);
    ReaderSession::ProcessEvents();
    EXPECT_EQ(View()->text(QAccessible::Name), shown) << "back from full screen";
    EXPECT_EQ(View()->role(), QAccessible::Graphic);
}

TEST_F(ScreenReaderTest, TheStatusPaneReadsAndAnnouncesWhatTheLineShows) {
    OpenComic();
    QAccessibleInterface* bar = StatusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::StatusBar);
    ASSERT_GE(bar->childCount(), 1);
    QAccessibleInterface* pane = bar->child(0);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(bar->indexOfChild(pane), 0);
    EXPECT_EQ(pane->parent(), bar);
    EXPECT_EQ(pane->role(), QAccessible::StaticText);
    QAccessibleTextInterface* text = pane->textInterface();
    ASSERT_NE(text, nullptr);

    auto expectReadsAs = [&](const std::string& line) {
        EXPECT_EQ(pane->text(QAccessible::Name).toStdString(), line);
        EXPECT_EQ(text->text(0, text->characterCount()).toStdString(), line);
        EXPECT_FALSE(pane->state().invisible);
    };
    expectReadsAs("Image Size (600*900)      1/3 Pages");
    EXPECT_EQ(StatusLine(), "Image Size (600*900)      1/3 Pages");
    // Over the pane the bar draws the text on.
    const QRect paneOnScreen = pane->rect();
    EXPECT_TRUE(bar->rect().contains(paneOnScreen));
    EXPECT_TRUE(paneOnScreen.contains(text->characterRect(0).center()));

    Key(Qt::Key_Right);
    EXPECT_EQ(StatusLine(), "Image Size (600*900)      2/3 Pages");
    expectReadsAs(StatusLine());

    // A menu prompt takes the pane and is read as it is shown.
    session.Frame()->SetMessageText("Go to first page");
    expectReadsAs("Go to first page");

    // The link pane's text is empty: it shows nothing and is not on screen.
    // The link on it is named by its address.
    QAccessibleInterface* linkPane = bar->child(1);
    ASSERT_NE(linkPane, nullptr);
    EXPECT_EQ(linkPane->role(), QAccessible::StaticText);
    EXPECT_TRUE(linkPane->state().invisible);
    bool linkNamed = false;
    for (int i = 2; i < bar->childCount(); ++i)
        linkNamed |= bar->child(i)->text(QAccessible::Name) == "https://www.example.com/panelvue";
    EXPECT_TRUE(linkNamed);
}

TEST_F(ScreenReaderTest, EveryToolBarButtonHasAName) {
    OpenComic();
    auto* bar = NativeWidget(session.Frame())->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    const QList<QToolButton*> buttons = bar->findChildren<QToolButton*>();
    // Seven commands and the button for those a narrow window has no room for.
    EXPECT_EQ(buttons.size(), 8);
    for (QToolButton* button : buttons) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(iface, nullptr);
        EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty())
            << button->objectName().toStdString();
    }
}

TEST_F(ScreenReaderTest, TheDialogsAreReadAsDialogsWithTheirTexts) {
    OpenComic();
    ModalRun run = RunModal(
        [&] { return session.Frame()->RouteCommand(ID_BOOK_INFORMATION) ? 0 : 1; },
        [](QDialog& window) {
            QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(&window);
            EXPECT_EQ(dialog->role(), QAccessible::Dialog);
            EXPECT_EQ(dialog->text(QAccessible::Name), "Infomation");
            // Each field is named by the label beside it.
            QStringList names;
            for (QLineEdit* field : window.findChildren<QLineEdit*>())
                names << QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name);
            EXPECT_EQ(names, (QStringList{"Title", "Authors", "Publisher", "Publication year",
                                          "IBSN", "Contributor", "Rights"}));
            window.close();
        });
    EXPECT_TRUE(run.shown);

    run = RunModal([&] { return session.Frame()->RouteCommand(ID_APP_ABOUT) ? 0 : 1; },
                   [](QDialog& window) {
                       QAccessibleInterface* dialog =
                           QAccessible::queryAccessibleInterface(&window);
                       EXPECT_EQ(dialog->role(), QAccessible::Dialog);
                       EXPECT_EQ(dialog->text(QAccessible::Name), "About Panelvue");
                       QStringList read;
                       for (int i = 0; i < dialog->childCount(); ++i) {
                           QAccessibleInterface* child = dialog->child(i);
                           EXPECT_FALSE(child->text(QAccessible::Name).isEmpty())
                               << "a control of role " << child->role() << " has no name";
                           read << child->text(QAccessible::Name);
                           if (child->role() == QAccessible::Graphic) {
                               EXPECT_EQ(child->text(QAccessible::Name), "Panelvue");
                           }
                       }
                       EXPECT_TRUE(read.contains("Panelvue, Version 1.0"));
                       EXPECT_TRUE(read.contains(QString::fromUtf8("Copyright © 2026 Marrowdale")));
                       window.close();
                   });
    EXPECT_TRUE(run.shown);
}

}  // namespace
