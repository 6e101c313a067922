// The main window's placement between runs: what a stored record does to a
// new window, and what the window leaves behind when it is destroyed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "frame/CMainFrame.h"
#include "frame/MainPlacement.h"
#include "framework/qt/NativeWidgets.h"
#include "res/ProgramResources.h"
#include "strings/ResourceIds.h"
#include "strings/Strings.h"
#include "support/MakerSettings.h"
#include "support/ScratchHome.h"
#include "system/RegistryKey.h"
#include "unpack/WorkFolders.h"

namespace {

// Writes value as four bytes, lowest byte first, at offset; the caller keeps offset + 3 inside
// bytes. For example, 44 becomes 44, 0, 0, 0 and -1 becomes four bytes of 0xFF.
void PutWord(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
    for (size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// A placement record laid out by hand: length, flags, show state, minimized
// and maximized positions, then the normal rectangle.
std::vector<uint8_t> Record(uint32_t showCmd, const Rect& normal, uint32_t length = 44,
                            size_t size = 44) {
    // Sized to at least 44 so every field below fits even when the record asked for is shorter;
    // the last resize then cuts it to size or pads it with zeros.
    std::vector<uint8_t> bytes(std::max<size_t>(size, 44), 0);
    PutWord(bytes, 0, static_cast<int32_t>(length));
    // The four bytes at offset 4, the flags, stay zero.
    PutWord(bytes, 8, static_cast<int32_t>(showCmd));
    // Offsets 12 to 24 hold the minimized and maximized positions, each coordinate set to -1.
    PutWord(bytes, 12, -1);
    PutWord(bytes, 16, -1);
    PutWord(bytes, 20, -1);
    PutWord(bytes, 24, -1);
    PutWord(bytes, 28, normal.left);
    PutWord(bytes, 32, normal.top);
    PutWord(bytes, 36, normal.right);
    PutWord(bytes, 40, normal.bottom);
    // Size 43 drops the last byte of normal.bottom; size 45 adds one zero byte after it.
    bytes.resize(size);
    return bytes;
}

// Builds right and bottom from left + width and top + height, because QRect::right() is left +
// width - 1. A frame at left 40 and 500 wide gives right 540, as kStored has.
Rect FrameRect(const CFrameWnd& frame) {
    QRect r = NativeWidget(&frame)->frameGeometry();
    return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// 500 pixels wide and 400 high.
const Rect kStored{40, 30, 540, 430};

// One stored value: type is the registry value type, value is its bytes, restored says the new
// frame must come up exactly at kStored, and maximized says whether it must end up maximized.
struct PlacementCase {
    const char* name;
    uint32_t type;
    std::vector<uint8_t> value;
    bool restored;
    bool maximized;
};

// The "Number" row holds 44, 0, 0, 0 and the "Text" row holds the two characters of 44, so each
// matches a record's length field in content but not in type. Rows with 43 or 45 bytes show that
// only an exact 44-byte binary value is restored.
std::vector<PlacementCase> Cases() {
    const std::vector<uint8_t> text{'4', '4'};
    return {
        {"Normal", kRegBinary, Record(1, kStored), true, false},
        {"Maximized", kRegBinary, Record(3, kStored), true, true},
        {"MinimizedComesUpNormal", kRegBinary, Record(2, kStored), true, false},
        {"LengthFieldIsNotLookedAt", kRegBinary, Record(1, kStored, 0), true, false},
        {"ShortRecord", kRegBinary, Record(1, kStored, 44, 43), false, false},
        {"LongRecord", kRegBinary, Record(1, kStored, 44, 45), false, false},
        {"Number", kRegDword, {44, 0, 0, 0}, false, false},
        {"Text", kRegString, text, false, false},
    };
}

class MainPlacementTest : public testing::TestWithParam<PlacementCase> {
  protected:
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value;
    // the frame is returned even when LoadFrame fails.
    std::unique_ptr<CMainFrame> MakeFrame() {
        auto frame = std::make_unique<CMainFrame>(workFolders);
        CreateContext context;
        context.resources = &ProgramResources();
        context.resourceId = IDR_MAINFRAME;
        EXPECT_TRUE(frame->LoadFrame(context));
        return frame;
    }

    ScratchHome home;
    MakerSettings settings;
    WorkFolders workFolders;
};

TEST_P(MainPlacementTest, StoredValueIsRestoredOnlyWhenItIsARecord) {
    const PlacementCase& row = GetParam();
    // Stored before MakeFrame, so the frame's load finds it.
    settings.Put(strings::kPlacementValue, row.type, row.value);

    auto frame = MakeFrame();
    // Taken before ShowWindow, so it is the rectangle the load chose.
    Rect made = FrameRect(*frame);
    frame->ShowWindow();
    QWidget* window = NativeWidget(frame.get());
    // A window maximizes once shown with its rectangle settled: a minute is
    // far beyond that on a machine ten times slower.
    if (row.maximized) {
        // qWaitFor keeps processing events and polls the condition for up to 60000 ms.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->isMaximized(); }, 60000))
            << "the window was not maximized within a minute";
    }
    // Flushes pending events, so rows that are not waited on also show their settled state.
    QApplication::processEvents();
    EXPECT_EQ(window->isMaximized(), row.maximized);
    if (row.restored) {
        EXPECT_EQ(made, kStored);
    } else {
        // Rows that are not restored only have to differ from kStored; where the window goes
        // instead is not checked.
        EXPECT_NE(made, kStored);
    }
    if (row.maximized) {
        // Back from maximized, the window takes the stored rectangle.
        window->showNormal();
        QApplication::processEvents();
        EXPECT_EQ(FrameRect(*frame), kStored);
    }

    // Whatever was there, the close leaves a full record of the window.
    Rect closedAt = FrameRect(*frame);
    // closedAt was read before this call, since the frame has no geometry to read afterwards.
    frame->DestroyWindow();
    auto stored = settings.Get(strings::kPlacementValue);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->type, kRegBinary);
    // The whole 44-byte record is compared, length field 44 included, whatever this row stored.
    EXPECT_EQ(stored->data, Record(1, closedAt));
}

INSTANTIATE_TEST_SUITE_P(Records, MainPlacementTest, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

using MainPlacementStoreTest = MainPlacementTest;

// The key is made while the frame loads, but the value is written only when the frame is
// destroyed.
TEST_F(MainPlacementStoreTest, FirstStartMakesTheEmptyKeyAndTheFirstCloseFillsIt) {
    ASSERT_FALSE(settings.KeyExists());
    auto frame = MakeFrame();
    EXPECT_TRUE(settings.KeyExists());
    EXPECT_FALSE(settings.Get(strings::kPlacementValue).has_value());

    frame->SetWindowPos(60, 50, 420, 310);
    frame->DestroyWindow();
    auto stored = settings.Get(strings::kPlacementValue);
    ASSERT_TRUE(stored.has_value());
    // SetWindowPos takes x, y, width and height: 60 + 420 = 480 and 50 + 310 = 360.
    EXPECT_EQ(stored->data, Record(1, Rect{60, 50, 480, 360}));
}

TEST_F(MainPlacementStoreTest, MaximizedWindowKeepsItsNormalRectangle) {
    auto frame = MakeFrame();
    frame->SetWindowPos(70, 40, 500, 380);
    frame->ShowWindow();
    NativeWidget(frame.get())->showMaximized();
    QApplication::processEvents();
    frame->DestroyWindow();
    auto stored = settings.Get(strings::kPlacementValue);
    ASSERT_TRUE(stored.has_value());
    // Show state 3, because the window was still maximized when destroyed; the rectangle is the
    // normal one, 70 + 500 = 570 by 40 + 380 = 420.
    EXPECT_EQ(stored->data, Record(3, Rect{70, 40, 570, 420}));
}

// A window whose stored place lies on no screen today comes onto the
// primary screen with its size; the test screen is 800 by 600.
TEST_F(MainPlacementStoreTest, RectangleOffEveryScreenIsBroughtOntoThePrimaryScreen) {
    settings.Put(strings::kPlacementValue, kRegBinary, Record(1, Rect{3000, 2000, 3400, 2300}));
    auto frame = MakeFrame();
    // The expected place is centred in the available area, not in the full screen. With an 800 by
    // 600 area at the origin, a 400 by 300 window gives left (800 - 400) / 2 = 200 and top (600 -
    // 300) / 2 = 150, so {200, 150, 600, 450}.
    QRect screen = QApplication::primaryScreen()->availableGeometry();
    Rect expected{screen.left() + (screen.width() - 400) / 2,
                  screen.top() + (screen.height() - 300) / 2, 0, 0};
    expected.right = expected.left + 400;
    expected.bottom = expected.top + 300;
    EXPECT_EQ(FrameRect(*frame), expected);
}

}  // namespace
