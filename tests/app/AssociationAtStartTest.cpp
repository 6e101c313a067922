// Every start makes the running program the user's handler of comic archives,
// before the comic named on its command line is opened.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ReaderSession.h"
#include "support/ComicFile.h"
#include "support/FileBytes.h"
#include "support/ScratchHome.h"
#include "system/Places.h"

namespace {

TEST(AssociationAtStartTest, StartWritesTheEntryForTheRunningProgram) {
    ScratchHome home;
    std::string archive = WriteComic(home / "book.cbz", {{300, 400, 0xFF0000}});

    ReaderSession session;
    ASSERT_TRUE(session.Start({archive}));

    std::string entry = ReadFileBytes(home / "data/applications/panelvue.desktop");
    EXPECT_NE(entry.find("\nExec=" + ExecutablePath() + " %f\n"), std::string::npos) << entry;
    EXPECT_TRUE(std::filesystem::exists(home / "data/icons/hicolor/scalable/apps/panelvue.svg"));
    EXPECT_NE(ReadFileBytes(home / "config/mimeapps.list")
                  .find("[Default Applications]\napplication/vnd.comicbook+zip=panelvue.desktop;"),
              std::string::npos);
    EXPECT_TRUE(session.messages.empty());
}

}  // namespace
