// Where the settings file lives, how the first key makes it, and what the
// store does when the file or its folder is in the way: it refuses what it
// cannot do and leaves everything on disk as it found it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/EntryNames.h"
#include "support/FileBytes.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchHome.h"
#include "support/SettingsFile.h"
#include "support/Unprivileged.h"
#include "support/UnprivilegedAction.h"
#include "system/RegistryKey.h"

namespace {

namespace fs = std::filesystem;
using namespace registry_access;

const std::string kKeptFile =
    "Windows Registry Editor Version 5.00\n\n"
    "[HKEY_CURRENT_USER\\Software\\Marrowdale]\n"
    "\"Kept\"=\"yes\"\n";

mode_t Permissions(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

ino_t Inode(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(SettingsStoreTest, TheFirstCreateMakesFoldersAndFileWhileOpenMakesNothing) {
    ScratchHome home{ScratchHome::Folders::LeftToTheProgram};
    SettingsFile settings{home};
    EXPECT_FALSE(RegistryKey::Open(RegistryRoot::CurrentUser, kMakerKey, kRead));
    EXPECT_FALSE(RegistryKey::Open(RegistryRoot::CurrentUser, kMakerKey, kReadWrite));
    EXPECT_FALSE(fs::exists(home.ConfigFolder()));

    EXPECT_TRUE(RegistryKey::Create(RegistryRoot::CurrentUser, "Software\\Marrowdale\\Panelvue",
                                    kReadWrite));
    EXPECT_EQ(settings.FileBytes(),
              "Windows Registry Editor Version 5.00\n\n"
              "[HKEY_CURRENT_USER\\Software\\Marrowdale]\n\n"
              "[HKEY_CURRENT_USER\\Software\\Marrowdale\\Panelvue]\n\n");
    EXPECT_EQ(Permissions(home.ConfigFolder()), 0700u);
    EXPECT_EQ(Permissions(settings.MakerFolder()), 0700u);
    EXPECT_EQ(Permissions(settings.File()), 0600u);

    EXPECT_TRUE(RegistryKey::Open(RegistryRoot::CurrentUser, kMakerKey, kReadWrite));
    EXPECT_FALSE(
        RegistryKey::Open(RegistryRoot::CurrentUser, "Software\\Marrowdale\\Other", kRead));
    // A key that is there already is opened, not written again.
    const ino_t inode = Inode(settings.File());
    EXPECT_TRUE(RegistryKey::Create(RegistryRoot::CurrentUser, "software\\Marrowdale\\PANELVUE",
                                    kReadWrite));
    EXPECT_EQ(Inode(settings.File()), inode);
}

TEST(SettingsStoreTest, AWriteKeepsTheFilesPermissions) {
    ScratchHome home{ScratchHome::Folders::LeftToTheProgram};
    SettingsFile settings{home};
    settings.WriteFile(kKeptFile);
    chmod(settings.File().c_str(), 0640);
    auto key = RegistryKey::Open(RegistryRoot::CurrentUser, kMakerKey, kReadWrite);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->SetValue("New", kRegDword, {1, 0, 0, 0}));
    EXPECT_EQ(Permissions(settings.File()), 0640u);
    EXPECT_EQ(key->QueryValue("Kept"), Bytes("yes"));
}

enum class ConfigHome { Absolute, TrailingSlashes, Relative, Empty, Unset };

struct PathCase {
    const char* label;
    ConfigHome configHome;
    std::string key;
    std::string expectedBelowTemp;  // empty when the key has no file
};

// Failure messages name the case rather than dump its bytes.
void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.label;
}

class SettingsStorePathTest : public ::testing::TestWithParam<PathCase> {
  protected:
    std::optional<std::string> ConfigHomeValue() const {
        switch (GetParam().configHome) {
            case ConfigHome::Absolute:
                return temp_ / "cfg";
            case ConfigHome::TrailingSlashes:
                return temp_ / "cfg//";
            case ConfigHome::Relative:
                return "cfg";
            case ConfigHome::Empty:
                return "";
            case ConfigHome::Unset:
                break;
        }
        return std::nullopt;
    }

    TempFolder temp_;
};

TEST_P(SettingsStorePathTest, WritesOnlyTheMakersFile) {
    const PathCase& path = GetParam();
    ScopedEnvironment home("HOME", temp_ / "home");
    ScopedEnvironment configHome("XDG_CONFIG_HOME", ConfigHomeValue());
    // A relative path taken for a folder would land here, in sight of the test.
    ScopedCurrentFolder current(temp_.path());

    const std::string expected =
        path.expectedBelowTemp.empty() ? "" : temp_ / path.expectedBelowTemp;
    EXPECT_EQ(RegistryKey::StoreFile(RegistryRoot::CurrentUser, path.key), expected);
    auto key = RegistryKey::Create(RegistryRoot::CurrentUser, path.key, kReadWrite);
    if (expected.empty()) {
        EXPECT_FALSE(key);
        EXPECT_TRUE(EntryNamesBelow(temp_.path()).empty());
    } else {
        EXPECT_TRUE(key);
        EXPECT_TRUE(fs::is_regular_file(expected));
        for (const std::string& entry : EntryNamesBelow(temp_.path()))
            EXPECT_TRUE(path.expectedBelowTemp.starts_with(entry)) << entry;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SettingsStorePathTest,
    ::testing::Values(
        PathCase{"config_home", ConfigHome::Absolute, "Software\\Marrowdale",
                 "cfg/Marrowdale/settings.reg"},
        PathCase{"config_home_with_slashes", ConfigHome::TrailingSlashes,
                 "Software\\Marrowdale\\Panelvue", "cfg/Marrowdale/settings.reg"},
        PathCase{"relative_config_home_ignored", ConfigHome::Relative, "Software\\Marrowdale",
                 "home/.config/Marrowdale/settings.reg"},
        PathCase{"empty_config_home", ConfigHome::Empty, "Software\\Marrowdale",
                 "home/.config/Marrowdale/settings.reg"},
        PathCase{"no_config_home", ConfigHome::Unset, "SOFTWARE\\Marrowdale",
                 "home/.config/Marrowdale/settings.reg"},
        PathCase{"software_alone", ConfigHome::Absolute, "Software", ""},
        PathCase{"not_software", ConfigHome::Absolute, "Hardware\\Marrowdale", ""},
        PathCase{"no_maker", ConfigHome::Absolute, "Software\\", ""},
        PathCase{"empty_maker", ConfigHome::Absolute, "Software\\\\Marrowdale", ""},
        PathCase{"maker_dot_dot", ConfigHome::Absolute, "Software\\..", ""},
        PathCase{"maker_dot", ConfigHome::Absolute, "Software\\.", ""},
        PathCase{"maker_with_slash", ConfigHome::Absolute, "Software\\Marrow/dale", ""},
        PathCase{"leading_backslash", ConfigHome::Absolute, "\\Software\\Marrowdale", ""},
        PathCase{"trailing_backslash", ConfigHome::Absolute, "Software\\Marrowdale\\", ""},
        PathCase{"line_break_in_a_key", ConfigHome::Absolute, "Software\\Marrowdale\\A\nB", ""}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return info.param.label; });

// Every entry below a folder with its kind, permissions and content (or link
// target), links never followed: two equal snapshots mean nothing was touched.
std::vector<std::string> Snapshot(const std::string& folder) {
    std::vector<std::string> entries;
    for (const std::string& name : EntryNamesBelow(folder)) {
        std::string path = folder + "/" + name;
        std::string entry = name + " " + std::to_string(Permissions(path)) + " ";
        if (fs::is_symlink(path))
            entry += "-> " + fs::read_symlink(path).string();
        else if (fs::is_regular_file(path))
            entry += "= " + ReadFileBytes(path);
        else
            entry += fs::is_directory(path) ? "folder" : "other";
        entries.push_back(entry);
    }
    return entries;
}

// What the store does with an obstacle, as an ordinary user meets it. The
// one argument tells whether the key should open for reading ("opens") or
// not; expectations that fail are reported by the run that checks them.
const UnprivilegedAction kCheckObstacle(
    "check-settings-obstacle", [](const std::vector<std::string>& arguments) {
        if (arguments.size() != 1) return false;
        auto reader = RegistryKey::Open(RegistryRoot::CurrentUser, kMakerKey, kRead);
        EXPECT_EQ(reader != nullptr, arguments[0] == "opens");
        if (reader) {
            EXPECT_EQ(reader->QueryValue("Kept"), Bytes("yes"));
        }
        // A write reads the file first: one that cannot be read cannot be written either.
        EXPECT_FALSE(RegistryKey::Open(RegistryRoot::CurrentUser, kMakerKey, kSetValue));
        EXPECT_FALSE(RegistryKey::Open(RegistryRoot::CurrentUser, kMakerKey, kReadWrite));

        // Nor can the key be made or handed out for writing.
        EXPECT_FALSE(RegistryKey::Create(RegistryRoot::CurrentUser, kMakerKey, kReadWrite));
        EXPECT_FALSE(RegistryKey::Create(RegistryRoot::CurrentUser, "Software\\Marrowdale\\Sub",
                                         kReadWrite));
        return true;
    });

struct ObstacleCase {
    const char* label;
    std::function<void(const SettingsFile&)> setUp;
    bool opensForReading;
};

void PrintTo(const ObstacleCase& c, std::ostream* out) {
    *out << c.label;
}

class SettingsStoreObstacleTest : public ::testing::TestWithParam<ObstacleCase> {
  protected:
    ScratchHome home_{ScratchHome::Folders::LeftToTheProgram};
    SettingsFile settings_{home_};
};

TEST_P(SettingsStoreObstacleTest, RefusesWhatItCannotDoWithoutTouchingAnything) {
    const ObstacleCase& obstacle = GetParam();
    obstacle.setUp(settings_);
    const std::vector<std::string> before = Snapshot(home_.path());

    EXPECT_TRUE(RunUnprivileged(home_.path(), "check-settings-obstacle",
                                {obstacle.opensForReading ? "opens" : "stays-shut"}));
    EXPECT_EQ(Snapshot(home_.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, SettingsStoreObstacleTest,
    ::testing::Values(
        ObstacleCase{"unreadable_file",
                     [](const SettingsFile& s) {
                         s.WriteFile(kKeptFile);
                         chmod(s.File().c_str(), 0200);
                     },
                     false},
        ObstacleCase{"read_only_file",
                     [](const SettingsFile& s) {
                         s.WriteFile(kKeptFile);
                         chmod(s.File().c_str(), 0444);
                     },
                     true},
        ObstacleCase{"read_only_folder",
                     [](const SettingsFile& s) {
                         s.WriteFile(kKeptFile);
                         chmod(s.MakerFolder().c_str(), 0500);
                     },
                     true},
        ObstacleCase{"unreadable_text_in_a_read_only_folder",
                     [](const SettingsFile& s) {
                         s.WriteFile("not settings");
                         chmod(s.MakerFolder().c_str(), 0500);
                     },
                     false},
        ObstacleCase{"folder_in_its_place",
                     [](const SettingsFile& s) { fs::create_directories(s.File()); }, false},
        // Opening a pipe for reading would wait for a writer that never comes.
        ObstacleCase{"pipe_in_its_place",
                     [](const SettingsFile& s) {
                         fs::create_directories(s.MakerFolder());
                         mkfifo(s.File().c_str(), 0600);
                     },
                     false},
        ObstacleCase{"link_to_itself",
                     [](const SettingsFile& s) {
                         fs::create_directories(s.MakerFolder());
                         fs::create_symlink("settings.reg", s.File());
                     },
                     false},
        // A link is not followed: a write would replace it, not what it points to.
        ObstacleCase{"link_to_a_settings_file",
                     [](const SettingsFile& s) {
                         WriteFileBytes(s.Home() / "elsewhere.reg", kKeptFile);
                         fs::create_directories(s.MakerFolder());
                         fs::create_symlink(s.Home() / "elsewhere.reg", s.File());
                     },
                     false},
        ObstacleCase{"config_folder_is_a_file",
                     [](const SettingsFile& s) { WriteFileBytes(s.Home().ConfigFolder(), "file"); },
                     false}),
    [](const ::testing::TestParamInfo<ObstacleCase>& info) { return info.param.label; });

// Sets a file-size limit and writes a value far beyond it. The limit is set
// in a fresh run of the test program, where it ends with that run.
const UnprivilegedAction kWritePastTheFileSizeLimit(
    "write-past-the-file-size-limit", [](const std::vector<std::string>&) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            ADD_FAILURE() << "no file-size limit";
            return false;
        }
        auto key = RegistryKey::Open(RegistryRoot::CurrentUser, kMakerKey, kReadWrite);
        if (!key) {
            ADD_FAILURE() << "no key to write to";
            return false;
        }
        EXPECT_FALSE(key->SetValue("Large", kRegBinary, std::vector<uint8_t>(64 * 1024, 0x5a)))
            << "the write claimed success";
        return true;
    });

// A write that fails for want of room leaves the old file byte for byte and
// no temporary file behind. A file-size limit stands in for a full disk: past
// it, write() fails with EFBIG as it would with ENOSPC.
TEST(SettingsStoreFullDiskTest, AFailedWriteLeavesTheOldFileWhole) {
    ScratchHome home{ScratchHome::Folders::LeftToTheProgram};
    SettingsFile settings{home};
    settings.WriteFile(kKeptFile);
    const std::string before = settings.FileBytes();
    const std::vector<uint8_t> large(64 * 1024, 0x5a);

    EXPECT_TRUE(RunUnprivileged(home.path(), "write-past-the-file-size-limit", {}));
    EXPECT_EQ(settings.FileBytes(), before);
    EXPECT_TRUE(settings.TemporaryFiles().empty());
    EXPECT_TRUE(settings.AsideFiles().empty());

    // Without the limit the same write goes through.
    auto key = RegistryKey::Open(RegistryRoot::CurrentUser, kMakerKey, kReadWrite);
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->SetValue("Large", kRegBinary, large));
    EXPECT_EQ(key->QueryValue("Large"), large);
}

}  // namespace
