// What the view window reports of the user's input: keys as virtual-key
// codes, wheel turns as signed deltas, and scroll-bar actions as scroll codes
// with the thumb position, the thumb staying where the view puts it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaEnum>
#include <QScrollBar>
#include <QWheelEvent>
#include <ios>
#include <ostream>
#include <string>
#include <vector>

#include "ViewInFrame.h"
#include "framework/CScrollView.h"
#include "framework/VirtualKeys.h"
#include "framework/qt/NativeWidgets.h"
#include "framework/qt/ViewWidget.h"
#include "graphics/ScrollBar.h"
#include "support/ScrollBarMouse.h"

namespace {

// Records every report it gets instead of acting on it.
class InputRecordingView : public CScrollView {
  public:
    std::vector<int> keys;
    std::vector<int> wheels;
    // For example, "V 5 120" means the vertical bar, scroll code 5, position 120.
    std::vector<std::string> scrolls;  // "V 5 120": bar, code, position
    // Where the handler puts the thumb of a bar it is told about; -1 leaves
    // the bar alone. A drag always takes the thumb along, as the engine does.
    int thumbAfterScroll = -1;

    void OnKeyDown(int key) override { keys.push_back(key); }
    void OnMouseWheel(int delta) override { wheels.push_back(delta); }
    // Each bar passes its own letter and its id, so Record can move the thumb on the right bar.
    void OnVScroll(int code, int position) override { Record("V", SB_VERT, code, position); }
    void OnHScroll(int code, int position) override { Record("H", SB_HORZ, code, position); }

  private:
    void Record(const char* name, ScrollBarId bar, int code, int position) {
        scrolls.push_back(std::string(name) + " " + std::to_string(code) + " " +
                          std::to_string(position));
        // During a drag the thumb follows each reported position. For any other code the thumb
        // moves only if thumbAfterScroll is set; otherwise it stays where it was.
        if (code == SB_THUMBTRACK)
            SetScrollPos(bar, position);
        else if (thumbAfterScroll >= 0)
            SetScrollPos(bar, thumbAfterScroll);
    }
};

class ViewInputTest : public testing::Test, protected ViewInFrame<InputRecordingView> {
  protected:
    // The view shows both bars with the same scroll info. Its last field is the position 1000,
    // which the tests below expect the thumb to hold.
    ViewInputTest() {
        frame.ShowWindow();
        for (ScrollBarId bar : {SB_HORZ, SB_VERT}) {
            view->SetScrollInfo(bar, ScrollInfo{0, 6000, 400, 1000});
            view->ShowScrollBar(bar, true);
        }
        // Lets the shown window and its bars settle before the tests send events to them.
        QApplication::processEvents();
    }

    QWidget* ViewWidget() const { return NativeWidget(view); }
    QScrollBar* Bar(ScrollBarId bar) const { return view->widget()->bars[bar]; }
};

struct KeyCase {
    const char* name;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int virtualKey;
};

// The toolkit's key and modifiers by their names, the virtual key in hex.
void PrintTo(const KeyCase& c, std::ostream* out) {
    // valueToKey returns null for a value that Qt::Key does not name, and then the number itself
    // is printed.
    const char* key = QMetaEnum::fromType<Qt::Key>().valueToKey(c.qtKey);
    const QByteArray modifiers =
        QMetaEnum::fromType<Qt::KeyboardModifiers>().valueToKeys(c.modifiers.toInt());
    *out << "{qtKey " << (key ? std::string(key) : std::to_string(c.qtKey)) << ", modifiers "
         << modifiers.constData() << ", virtualKey 0x" << std::hex << std::uppercase << c.virtualKey
         << std::dec << std::nouppercase << "}";
}

class KeyCodeTest : public ViewInputTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyCodeTest, ArrivesAsItsVirtualKey) {
    const KeyCase& c = GetParam();
    QKeyEvent press(QEvent::KeyPress, c.qtKey, c.modifiers);
    QApplication::sendEvent(ViewWidget(), &press);
    // An auto-repeated press is a key-down of its own once the event loop
    // has seen the events that came with it; a repeat before then is let go.
    QKeyEvent repeat(QEvent::KeyPress, c.qtKey, c.modifiers, QString(), true);
    QApplication::sendEvent(ViewWidget(), &repeat);
    QApplication::sendEvent(ViewWidget(), &repeat);
    // Only the first press has arrived at this point; both repeats sent before the event loop ran
    // were dropped.
    EXPECT_EQ(view->keys, (std::vector<int>{c.virtualKey}));
    QCoreApplication::sendPostedEvents();
    // After posted events are delivered, one more key-down has arrived for the two repeats, not
    // two.
    EXPECT_EQ(view->keys, (std::vector<int>{c.virtualKey, c.virtualKey}));
}

// Each case's name field becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCodeTest,
    testing::Values(KeyCase{"PageUp", Qt::Key_PageUp, Qt::NoModifier, VK_PRIOR},
                    KeyCase{"PageDown", Qt::Key_PageDown, Qt::NoModifier, VK_NEXT},
                    KeyCase{"Left", Qt::Key_Left, Qt::NoModifier, VK_LEFT},
                    KeyCase{"Right", Qt::Key_Right, Qt::NoModifier, VK_RIGHT},
                    KeyCase{"Up", Qt::Key_Up, Qt::NoModifier, VK_UP},
                    KeyCase{"Down", Qt::Key_Down, Qt::NoModifier, VK_DOWN},
                    KeyCase{"Home", Qt::Key_Home, Qt::NoModifier, VK_HOME},
                    KeyCase{"End", Qt::Key_End, Qt::NoModifier, VK_END},
                    KeyCase{"Escape", Qt::Key_Escape, Qt::NoModifier, VK_ESCAPE},
                    KeyCase{"KeypadPlus", Qt::Key_Plus, Qt::KeypadModifier, VK_ADD},
                    KeyCase{"KeypadMinus", Qt::Key_Minus, Qt::KeypadModifier, VK_SUBTRACT},
                    KeyCase{"MainPlus", Qt::Key_Plus, Qt::ShiftModifier, VK_OEM_PLUS},
                    KeyCase{"MainEquals", Qt::Key_Equal, Qt::NoModifier, VK_OEM_PLUS},
                    KeyCase{"MainMinus", Qt::Key_Minus, Qt::NoModifier, VK_OEM_MINUS},
                    KeyCase{"LetterF", Qt::Key_F, Qt::NoModifier, 'F'},
                    // Num Lock off: the keypad's 9 is Page Up.
                    KeyCase{"KeypadPageUp", Qt::Key_PageUp, Qt::KeypadModifier, VK_PRIOR}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(ViewInputTest, EveryVerticalWheelEventIsOneTurnWithItsDelta) {
    auto wheel = [&](QPoint angle, Qt::ScrollPhase phase = Qt::NoScrollPhase) {
        QPointF at(10, 10);
        // Only the angle delta is filled in; the pixel delta is empty.
        QWheelEvent event(at, ViewWidget()->mapToGlobal(at), QPoint(), angle, Qt::NoButton,
                          Qt::NoModifier, phase, false);
        // Sent to the client widget, where the view's wheel handling receives it.
        QApplication::sendEvent(view->widget()->client, &event);
    };
    wheel(QPoint(0, 120));
    wheel(QPoint(0, 240));
    wheel(QPoint(0, -120));
    wheel(QPoint(0, 0));
    // 70000 does not fit in a signed 16-bit value, so it arrives clamped to 32767, the largest
    // that fits.
    wheel(QPoint(0, 70000));
    // Sideways turns and the empty edges of a touchpad gesture are no turn.
    wheel(QPoint(120, 0));
    wheel(QPoint(0, 0), Qt::ScrollBegin);
    wheel(QPoint(0, 0), Qt::ScrollEnd);
    // Three events give no entry: the sideways turn and the gesture's begin and end.
    EXPECT_EQ(view->wheels, (std::vector<int>{120, 240, -120, 0, 32767}));
}

TEST_F(ViewInputTest, WheelOverABarIsTheViewsWheel) {
    QScrollBar* bar = Bar(SB_VERT);
    QPointF at(2, 30);
    QWheelEvent event(at, bar->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &event);
    EXPECT_EQ(view->wheels, std::vector<int>{-120});
    EXPECT_TRUE(view->scrolls.empty());
    // The wheel went to the view, so the bar itself did not scroll and stays at 1000.
    EXPECT_EQ(bar->value(), 1000);
}

struct ActionCase {
    QAbstractSlider::SliderAction action;
    int code;
};

// For each action on each bar, exactly one report arrives, with position 0.
TEST_F(ViewInputTest, BarActionsArriveAsScrollCodes) {
    const ActionCase cases[] = {
        {QAbstractSlider::SliderSingleStepSub, SB_LINEUP},
        {QAbstractSlider::SliderSingleStepAdd, SB_LINEDOWN},
        {QAbstractSlider::SliderPageStepSub, SB_PAGEUP},
        {QAbstractSlider::SliderPageStepAdd, SB_PAGEDOWN},
        {QAbstractSlider::SliderToMinimum, SB_TOP},
        {QAbstractSlider::SliderToMaximum, SB_BOTTOM},
    };
    for (ScrollBarId id : {SB_VERT, SB_HORZ}) {
        std::string name = id == SB_VERT ? "V " : "H ";
        for (const ActionCase& c : cases) {
            // Cleared so that each case sees only its own report.
            view->scrolls.clear();
            Bar(id)->triggerAction(c.action);
            EXPECT_EQ(view->scrolls, std::vector<std::string>{name + std::to_string(c.code) + " 0"})
                << "action " << c.action;
            // A handler that does not move the thumb leaves it where it was.
            EXPECT_EQ(Bar(id)->value(), 1000);
            EXPECT_EQ(Bar(id)->sliderPosition(), 1000);
            EXPECT_EQ(view->GetScrollInfo(id).pos, 1000);
        }
    }
}

TEST_F(ViewInputTest, TheThumbGoesWhereTheHandlerPutsIt) {
    // The handler moves the thumb to 2500 whatever the action, and both the bar's value and its
    // slider position follow.
    view->thumbAfterScroll = 2500;
    Bar(SB_VERT)->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(Bar(SB_VERT)->value(), 2500);
    EXPECT_EQ(Bar(SB_VERT)->sliderPosition(), 2500);
}

TEST_F(ViewInputTest, ThumbDragReportsEachMoveThenTheReleaseAndTheEnd) {
    QScrollBar* bar = Bar(SB_VERT);
    DragThumb(bar, 80);

    ASSERT_EQ(view->scrolls.size(), 4u) << testing::PrintToString(view->scrolls);
    // substr(4) skips the four characters of "V 5 ", a prefix checked on the next lines.
    int first = std::stoi(view->scrolls[0].substr(4));
    int last = std::stoi(view->scrolls[1].substr(4));
    EXPECT_EQ(view->scrolls[0], "V 5 " + std::to_string(first));
    // The drag moves the thumb down from 1000, so every move reports a larger position.
    EXPECT_GT(first, 1000);
    EXPECT_GT(last, first);
    EXPECT_EQ(view->scrolls[1], "V 5 " + std::to_string(last));
    // The release repeats the last position, and the end report carries 0.
    EXPECT_EQ(view->scrolls[2], "V 4 " + std::to_string(last));
    EXPECT_EQ(view->scrolls[3], "V 8 0");
    // The thumb stays where the last move left it, because Record follows each drag move.
    EXPECT_EQ(bar->value(), last);
}

// A page zoomed far is wider than 16 bits of pixels; its thumb position
// arrives whole rather than wrapped.
TEST_F(ViewInputTest, ThumbPositionsBeyondSixteenBitsArriveWhole) {
    // A range of 200000 is well past the 65535 that 16 bits can hold.
    view->SetScrollInfo(SB_HORZ, ScrollInfo{0, 200000, 600, 0});
    Bar(SB_HORZ)->setSliderPosition(100000);
    // Setting the slider position is reported as one move with the whole value, 100000.
    EXPECT_EQ(view->scrolls, std::vector<std::string>{"H 5 100000"});
    EXPECT_EQ(view->GetScrollInfo(SB_HORZ).pos, 100000);
}

TEST_F(ViewInputTest, ArrowClickReportsTheLineAndAtReleaseTheEnd) {
    // Clicking the right-hand arrow reports one line step, then the end report at release, both
    // with position 0.
    ClickScrollBarPart(Bar(SB_HORZ), QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(view->scrolls, (std::vector<std::string>{"H 1 0", "H 8 0"}));
}

}  // namespace
