// Commands go view, document, frame, application and stop at the first
// handler; menu items and accelerators send them, and an item whose command
// nobody handles is disabled.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QTest>
#include <string>
#include <vector>

#include "framework/CDocument.h"
#include "framework/CFrameWnd.h"
#include "framework/CScrollView.h"
#include "framework/CStatusBar.h"
#include "framework/CWinApp.h"
#include "framework/ResourceModule.h"
#include "framework/VirtualKeys.h"
#include "framework/qt/FrameWindow.h"
#include "framework/qt/NativeWidgets.h"

namespace {

// kShared is bound by whichever targets a test picks, kUnhandled by none, and kFrameOnly only by
// the frame in the accelerator test.
constexpr unsigned kShared = 40001;
constexpr unsigned kUnhandled = 40002;
constexpr unsigned kFrameOnly = 40003;
constexpr int kMenuId = 7;

// Every target records the commands it ran into one shared log.
template <class Base>
class Recording : public Base {
  public:
    // The remaining arguments go to Base, so one template wraps the app, document, frame and view.
    template <class... Args>
    explicit Recording(std::vector<std::string>* log, std::string name, Args&&... args)
        : Base(std::forward<Args>(args)...), log_(log), name_(std::move(name)) {}

    void Bind(unsigned id) {
        // Logs "name:id", e.g. "doc:40001"; the lambda holds this, so the target must outlive any
        // route that runs it.
        this->BindCommand(id, [this, id] { log_->push_back(name_ + ":" + std::to_string(id)); });
    }

  private:
    // Not owned: the fixture's log.
    std::vector<std::string>* log_;
    std::string name_;
};

class RecordingApp : public Recording<CWinApp> {
  public:
    explicit RecordingApp(std::vector<std::string>* log)
        : Recording<CWinApp>(log, "app", std::string("Routing")) {}
};

// Which targets handle a command, and which of them must run it.
struct RouteCase {
    const char* name;
    bool view, document, frame, application;
    const char* runs;  // empty: nobody
};

class CommandRoutingTest : public testing::TestWithParam<RouteCase> {
  protected:
    // Members are built in declaration order and go in reverse, so the frame goes before the
    // document, app and resources it is loaded with.
    CommandRoutingTest() : app(&log) {
        // One menu: Shared, a separator ({}), and an item nobody handles; "Ctrl+1" after the tab
        // is label text only.
        resources.menus[kMenuId] = MenuTemplate{{
            {"&Book", {{kShared, "&Shared\tCtrl+1"}, {}, {kUnhandled, "&Nobody's"}}},
        }};
        // Ctrl+K sends kShared, Delete with no modifier sends kUnhandled, and F with no modifier
        // sends kFrameOnly.
        resources.accelerators[kMenuId] = {
            {'K', FCONTROL, kShared},
            {VK_DELETE, 0, kUnhandled},
            {'F', 0, kFrameOnly},
        };
        // The text before the newline is the prompt the status bar shows while the item is
        // highlighted.
        resources.strings[kShared] = "Does the shared thing\nShared";
        // The frame calls this while loading and takes the view; the fixture keeps a raw pointer,
        // null until LoadFrame runs.
        CreateContext context{[this] {
                                  auto made =
                                      std::make_unique<Recording<CScrollView>>(&log, "view");
                                  view = made.get();
                                  return made;
                              },
                              &document,
                              {},
                              &app,
                              &resources,
                              kMenuId};
        frame.LoadFrame(context);
        frame.SetWindowPos(0, 0, 400, 300);
    }

    QMenuBar* MenuBar() const { return frame.window()->menuBar(); }
    // Matches the full text, ampersand and tab label included; null when no item has it.
    QAction* Item(const QString& text) const {
        for (QAction* popup : MenuBar()->actions())
            for (QAction* item : popup->menu()->actions())
                if (item->text() == text) return item;
        return nullptr;
    }

    std::vector<std::string> log;
    ResourceModule resources;
    RecordingApp app;
    Recording<CDocument> document{&log, "doc"};
    Recording<CFrameWnd> frame{&log, "frame"};
    Recording<CScrollView>* view = nullptr;
};

TEST_P(CommandRoutingTest, TheFirstHandlerOnTheRouteRunsTheCommand) {
    const RouteCase& c = GetParam();
    if (c.view) view->Bind(kShared);
    if (c.document) document.Bind(kShared);
    if (c.frame) frame.Bind(kShared);
    if (c.application) app.Bind(kShared);

    bool handled = frame.RouteCommand(kShared);
    std::vector<std::string> expected;
    if (*c.runs != '\0') expected.push_back(std::string(c.runs) + ":" + std::to_string(kShared));
    EXPECT_EQ(log, expected);
    EXPECT_EQ(handled, !expected.empty());
    EXPECT_EQ(frame.IsCommandHandled(kShared), !expected.empty());

    // The menu item follows the same rule, checked as its menu opens.
    QAction* item = Item("&Shared\tCtrl+1");
    ASSERT_NE(item, nullptr);
    // Enabled states are refreshed as a menu is about to show, so emitting the signal by hand
    // stands in for opening it.
    emit MenuBar()->actions().front()->menu()->aboutToShow();
    EXPECT_EQ(item->isEnabled(), !expected.empty());
}

// Each row binds a tail of the route, and the first bound target is the one that must run.
INSTANTIATE_TEST_SUITE_P(
    Routes, CommandRoutingTest,
    testing::Values(RouteCase{"ViewBeforeAll", true, true, true, true, "view"},
                    RouteCase{"DocumentBeforeFrame", false, true, true, true, "doc"},
                    RouteCase{"FrameBeforeApplication", false, false, true, true, "frame"},
                    RouteCase{"ApplicationLast", false, false, false, true, "app"},
                    RouteCase{"Nobody", false, false, false, false, ""}),
    [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

using MenuAndKeysTest = CommandRoutingTest;

TEST_F(MenuAndKeysTest, AMenuItemSendsItsCommandAndItsLabelBindsNoKey) {
    document.Bind(kShared);
    QAction* item = Item("&Shared\tCtrl+1");
    ASSERT_NE(item, nullptr);
    // The key comes from the accelerator table, not from the label.
    EXPECT_TRUE(item->shortcut().isEmpty());
    // Refreshes the enabled states from the handlers before the item is triggered.
    frame.UpdateCommandUI();
    item->trigger();
    EXPECT_EQ(log, std::vector<std::string>{"doc:" + std::to_string(kShared)});

    // A separator stays a separator.
    QList<QAction*> items = MenuBar()->actions().front()->menu()->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_TRUE(items[1]->isSeparator());
}

TEST_F(MenuAndKeysTest, AcceleratorsSendTheirCommandsAndAKeyWithoutAHandlerDoesNothing) {
    frame.Bind(kShared);
    frame.Bind(kFrameOnly);
    frame.ShowWindow();
    frame.ActivateFrame();
    // Keys reach the view only once its window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.window()));
    QWidget* viewWidget = NativeWidget(view);

    QTest::keyClick(viewWidget, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(viewWidget, Qt::Key_F);
    // Shift+F is another key: the table binds F alone.
    QTest::keyClick(viewWidget, Qt::Key_F, Qt::ShiftModifier);
    QTest::keyClick(viewWidget, Qt::Key_Delete);
    // Shift+F, and Delete with no handler, add nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"frame:" + std::to_string(kShared),
                                             "frame:" + std::to_string(kFrameOnly)}));
}

TEST_F(MenuAndKeysTest, AHighlightedItemShowsItsPromptAndTheIdleTextComesBack) {
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(&frame));
    bar.SetPaneText(0, "Page 3 of 9");

    QStatusTipEvent highlighted(Item("&Shared\tCtrl+1")->statusTip());
    QApplication::sendEvent(MenuBar(), &highlighted);
    EXPECT_EQ(bar.GetPaneText(0), "Does the shared thing");

    // An empty tip arrives as the highlight leaves; the pane then shows "Ready", not the text set
    // before.
    QStatusTipEvent closed{QString()};
    QApplication::sendEvent(MenuBar(), &closed);
    EXPECT_EQ(bar.GetPaneText(0), "Ready");
}

}  // namespace
