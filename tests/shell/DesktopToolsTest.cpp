#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "shell/AssociationTree.h"
#include "shell/ComicAssociation.h"
#include "support/ScopedEnvironment.h"
#include "support/ShellCommand.h"

namespace fs = std::filesystem;

namespace {

// Runs a command line through the shell and collects what it prints, its
// errors included.
CommandRun RunCommand(const std::string& command) {
    return ShellOutput(command + " 2>&1");
}

bool HaveTool(const char* name) {
    return RunCommand(std::string("command -v ") + name).status == 0;
}

// The desktop's own tools, reading an association written for a stand-in
// program at a path full of characters that mean something to a shell. The
// stand-in records the arguments it was started with.
class DesktopToolsTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"desktop-file-validate", "xdg-mime", "gio"})
            if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
        standInFolder = tree.root / "it's \"odd\" $dir \\ here";
        tree.Setting().programPath = standInFolder + "/panelvue";
        fs::create_directories(standInFolder);
        std::ofstream(tree.Setting().programPath)
            << "#!/bin/sh\n"
               "printf '%s\\0' \"$@\" > \"${0%/*}/arguments.tmp\"\n"
               "mv \"${0%/*}/arguments.tmp\" \"${0%/*}/arguments\"\n";
        fs::permissions(tree.Setting().programPath, fs::perms::owner_all);
        // Types come from the system's MIME database; handlers only from the
        // tree: the tree's shared folder holds that database alone, so that
        // no program on the machine (another comic reader) is a handler.
        fs::create_directories(systemShare);
        fs::create_directory_symlink("/usr/share/mime", systemShare + "/mime");
        RegisterComicAssociation(tree.Setting());
    }

    // The arguments the stand-in was started with, once it has run.
    std::optional<std::vector<std::string>> RecordedArguments() {
        const std::string record = standInFolder + "/arguments";
        // gio starts it and returns: it runs on its own time. A minute is far
        // beyond a start on a machine ten times slower than ours.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists(record) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!fs::exists(record)) return std::nullopt;
        std::ifstream file(record, std::ios::binary);
        std::vector<std::string> arguments;
        std::string argument;
        while (std::getline(file, argument, '\0')) arguments.push_back(argument);
        return arguments;
    }

    AssociationTree tree;
    std::string standInFolder;
    ScopedEnvironment dataHome{"XDG_DATA_HOME", tree.Setting().dataHome};
    ScopedEnvironment configHome{"XDG_CONFIG_HOME", tree.Setting().configHome};
    const std::string systemShare = tree.Setting().sharedDataFolders.at(0);
    ScopedEnvironment dataFolders{"XDG_DATA_DIRS", systemShare};
    // No system-wide mimeapps.list either: the choice is the user's alone.
    ScopedEnvironment configFolders{"XDG_CONFIG_DIRS", tree.root / "system/config"};
    // No desktop session: the tools take the freedesktop rules as they are.
    ScopedEnvironment desktop{"XDG_CURRENT_DESKTOP", std::nullopt};
    ScopedEnvironment session{"DESKTOP_SESSION", std::nullopt};
};

TEST_F(DesktopToolsTest, EntryPassesTheValidator) {
    CommandRun result = RunCommand("desktop-file-validate " + ShellQuote(tree.EntryPath()));
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output, "");
}

TEST_F(DesktopToolsTest, EntryIsTheDefaultForBothTypes) {
    for (const char* type : {"application/vnd.comicbook+zip", "application/x-cbz"}) {
        CommandRun result = RunCommand(std::string("xdg-mime query default ") + type);
        EXPECT_EQ(result.output, "panelvue.desktop\n") << type;
    }
}

TEST_F(DesktopToolsTest, OpeningAComicStartsTheProgramOnExactlyThatFile) {
    const std::string comic = tree.root / "it's $x \"quoted\" `id` \\ 100%.cbz";
    std::ofstream(comic) << "PK\x05\x06" << std::string(18, '\0');  // an empty zip
    CommandRun result = RunCommand("gio open " + ShellQuote(comic));
    ASSERT_EQ(result.status, 0) << result.output;

    std::optional<std::vector<std::string>> arguments = RecordedArguments();
    ASSERT_TRUE(arguments.has_value()) << "the program was not started within a minute";
    EXPECT_EQ(*arguments, std::vector<std::string>{comic});
}

}  // namespace
