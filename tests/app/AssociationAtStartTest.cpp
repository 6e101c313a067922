// Every start makes the running program the user's handler of comic archives,
// before the comic named on its command line is opened.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ReaderSession.h"
#include "support/FileBytes.h"
#include "support/JpegFile.h"
#include "support/PackedZip.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "system/Places.h"

namespace {

TEST(AssociationAtStartTest, StartWritesTheEntryForTheRunningProgram) {
    TempFolder folder;
    ScopedEnvironment dataHome("XDG_DATA_HOME", folder / "data");
    ScopedEnvironment configHome("XDG_CONFIG_HOME", folder / "config");
    TempFolder content;
    WriteJpeg(content / "a.jpg", 300, 400, 0xFF0000);
    std::string archive = PackZip(folder / "book.cbz", content.path());

    ReaderSession session;
    ASSERT_TRUE(session.Start({archive}));

    std::string entry = ReadFileBytes(folder / "data/applications/panelvue.desktop");
    EXPECT_NE(entry.find("\nExec=" + ExecutablePath() + " %f\n"), std::string::npos) << entry;
    EXPECT_TRUE(std::filesystem::exists(folder / "data/icons/hicolor/scalable/apps/panelvue.svg"));
    EXPECT_NE(ReadFileBytes(folder / "config/mimeapps.list")
                  .find("[Default Applications]\napplication/vnd.comicbook+zip=panelvue.desktop;"),
              std::string::npos);
    EXPECT_TRUE(session.messages.empty());
}

}  // namespace
