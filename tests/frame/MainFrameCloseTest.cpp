// Closing the main window when no close-time library is beside the program:
// the close goes on, the placement is kept and the run's work folders go.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "frame/CMainFrame.h"
#include "res/ProgramResources.h"
#include "strings/ResourceIds.h"
#include "strings/Strings.h"
#include "support/MakerSettings.h"
#include "support/ScratchHome.h"
#include "system/Places.h"
#include "unpack/WorkFolders.h"

namespace {

TEST(MainFrameCloseTest, WithoutACloseTimeLibraryTheCloseGoesOn) {
    ASSERT_FALSE(std::filesystem::exists(ExecutableFolder() + "/libzurari.so"));
    ScratchHome home;
    MakerSettings settings;
    TempFolder scratch;
    WorkFolders workFolders;
    for (const char* name : {"a", "b"}) {
        std::filesystem::create_directories(scratch / name);
        workFolders.RememberWorkFolder(scratch / name);
    }
    CMainFrame frame(workFolders);
    CreateContext context;
    context.resources = &ProgramResources();
    context.resourceId = IDR_MAINFRAME;
    ASSERT_TRUE(frame.LoadFrame(context));
    frame.ShowWindow();

    frame.Close();
    EXPECT_FALSE(frame.IsWindowAlive());
    EXPECT_TRUE(settings.Get(strings::kPlacementValue).has_value());
    EXPECT_FALSE(std::filesystem::exists(scratch / "a"));
    EXPECT_FALSE(std::filesystem::exists(scratch / "b"));
    // The run's list stays as it was.
    EXPECT_EQ(workFolders.Paths().size(), 2u);
}

}  // namespace
