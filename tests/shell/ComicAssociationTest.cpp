/*
 * Tests RegisterComicAssociation against a fresh AssociationTree in each test. One run must write
 * the desktop entry, each icon copied from a compiled resource, and the defaults in mimeapps.list;
 * later runs must replace nothing, and what the user arranged must be kept. Files are compared
 * byte for byte, and replacement shows as a changed inode number. Where registration holds back,
 * it reports through the panelvue debug category, which DebugChannel turns on and captures.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLoggingCategory>
#include <filesystem>
#include <fstream>

#include "DesktopEntryText.h"
#include "shell/AssociationTree.h"
#include "shell/ComicAssociation.h"
#include "support/CategoryLog.h"
#include "support/FileBytes.h"
#include "support/Unprivileged.h"
#include "support/UnprivilegedAction.h"
#include "system/CompiledResources.h"

namespace fs = std::filesystem;

namespace {

// Icon files relative to the hicolor theme folder. The part before the first slash is the size
// folder that picks the compiled resource; the scalable entry instead maps to the single SVG
// resource.
const std::vector<std::string> kIconPlaces = {
    "scalable/apps/panelvue.svg", "16x16/apps/panelvue.png",   "24x24/apps/panelvue.png",
    "32x32/apps/panelvue.png",    "48x48/apps/panelvue.png",   "64x64/apps/panelvue.png",
    "128x128/apps/panelvue.png",  "256x256/apps/panelvue.png",
};

// Creates missing parent folders first, so a file can be planted anywhere in an empty tree.
void Write(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Which file a name stands for: a replaced file is a new one.
ino_t FileIdentity(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a link is identified as itself. A missing path gives 0, so a
    // file created where none was also counts as different. A file rewritten in place keeps its
    // inode, so only replacement or recreation shows.
    return lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The whole list a registration writes when none existed: both types in Added Associations, then
// in Default Applications, with a blank line between the groups.
std::string ExpectedList() {
    return "[Added Associations]\n"
           "application/vnd.comicbook+zip=panelvue.desktop;\n"
           "application/x-cbz=panelvue.desktop;\n"
           "\n"
           "[Default Applications]\n"
           "application/vnd.comicbook+zip=panelvue.desktop;\n"
           "application/x-cbz=panelvue.desktop;\n";
}

class ComicAssociationTest : public testing::Test {
  protected:
    // gtest makes a new fixture for each test, so files written by one test never reach another.
    AssociationTree tree;
};

// The debug channel, turned on and caught for the test's length.
class DebugChannel {
  public:
    DebugChannel() { QLoggingCategory::setFilterRules("panelvue.debug=true"); }
    const std::vector<std::string>& Messages() const { return log_.messages(); }

  private:
    CategoryLog log_{"panelvue"};
};

TEST_F(ComicAssociationTest, WritesEntryIconsAndDefaults) {
    RegisterComicAssociation(tree.Setting());

    EXPECT_EQ(ReadFileBytes(tree.EntryPath()),
              DesktopEntryText(tree.Setting().programPath).value());
    for (const std::string& place : kIconPlaces) {
        // For example, 48x48/apps/panelvue.png gives 48x48 and the resource
        // :/panelvue/hicolor/48x48/apps/panelvue.png.
        const std::string name = place.substr(0, place.find('/'));
        const std::string resource = place.starts_with("scalable")
                                         ? ":/panelvue/icons/panelvue.svg"
                                         : ":/panelvue/hicolor/" + name + "/apps/panelvue.png";
        std::optional<std::string> bytes = ReadCompiledResource(resource);
        // Stops the test here, so *bytes below is never read from an empty optional.
        ASSERT_TRUE(bytes.has_value()) << resource;
        EXPECT_EQ(ReadFileBytes(tree.IconPath(place)), *bytes) << place;
    }
    EXPECT_EQ(ReadFileBytes(tree.ListPath()), ExpectedList());
}

// Starts after the first write nothing: no file is replaced.
TEST_F(ComicAssociationTest, LaterStartsRewriteNothing) {
    RegisterComicAssociation(tree.Setting());
    std::vector<std::string> paths = {tree.EntryPath(), tree.ListPath()};
    for (const std::string& place : kIconPlaces) paths.push_back(tree.IconPath(place));
    std::vector<ino_t> before;
    for (const std::string& path : paths) before.push_back(FileIdentity(path));

    RegisterComicAssociation(tree.Setting());

    for (size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(FileIdentity(paths[i]), before[i]) << paths[i];
}

TEST_F(ComicAssociationTest, MovedProgramIsFoundAtItsNewPath) {
    RegisterComicAssociation(tree.Setting());
    // The new folder name holds double quotes, so the rewritten Exec line must quote them. The
    // second run has to notice that the entry names the old path and rewrite it, while the list
    // stays as it was.
    tree.Setting().programPath = tree.root / "moved \"here\"/panelvue";
    AssociationTree::MakeProgram(tree.Setting().programPath);

    RegisterComicAssociation(tree.Setting());

    EXPECT_EQ(ReadFileBytes(tree.EntryPath()),
              DesktopEntryText(tree.Setting().programPath).value());
    EXPECT_EQ(ReadFileBytes(tree.ListPath()), ExpectedList());
}

TEST_F(ComicAssociationTest, UsersOwnDefaultAndOtherLinesAreKept) {
    const std::string mine =
        "[Default Applications]\n"
        "application/vnd.comicbook+zip=other-reader.desktop;\n"
        "text/plain=editor.desktop;\n";
    Write(tree.ListPath(), mine);

    RegisterComicAssociation(tree.Setting());

    std::string list = ReadFileBytes(tree.ListPath());
    // Everything up to the text/plain line must still open the file unchanged: the user's group
    // header and their own default for the comicbook type.
    EXPECT_TRUE(list.starts_with(mine.substr(0, mine.find("text/plain")))) << list;
    EXPECT_NE(list.find("text/plain=editor.desktop;\n"), std::string::npos) << list;
    // Their default is kept, yet the program is still added as another handler for that type.
    EXPECT_NE(list.find("[Added Associations]\napplication/vnd.comicbook+zip=panelvue.desktop;\n"),
              std::string::npos)
        << list;
}

TEST_F(ComicAssociationTest, ListItCannotReadIsLeftUntouched) {
    const std::string strange = "<<this is not a list of handlers>>\n";
    Write(tree.ListPath(), strange);
    const ino_t before = FileIdentity(tree.ListPath());
    DebugChannel log;

    RegisterComicAssociation(tree.Setting());

    EXPECT_EQ(ReadFileBytes(tree.ListPath()), strange);
    // Same bytes and same inode, so the list was neither rewritten in place nor replaced.
    EXPECT_EQ(FileIdentity(tree.ListPath()), before);
    // A list it cannot read does not stop the entry. Exactly one debug message, naming the list
    // file, reports the skip.
    EXPECT_TRUE(fs::exists(tree.EntryPath()));
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_NE(log.Messages()[0].find("mimeapps.list"), std::string::npos);
}

// A folder or a link where the entry belongs is the user's arrangement: left
// alone, and no default names an entry that is not there.
TEST_F(ComicAssociationTest, SomethingElseWhereTheEntryBelongsIsLeftAlone) {
    fs::create_directories(tree.EntryPath());
    DebugChannel log;

    RegisterComicAssociation(tree.Setting());

    EXPECT_TRUE(fs::is_directory(tree.EntryPath()));
    // The list is never created, and the last debug message, naming the entry file, reports the
    // skip.
    EXPECT_FALSE(fs::exists(tree.ListPath()));
    ASSERT_FALSE(log.Messages().empty());
    EXPECT_NE(log.Messages().back().find("panelvue.desktop"), std::string::npos);
}

// Arguments: the program's path, the data and the settings folder, then the
// system-wide data folders.
const UnprivilegedAction kRegisterAssociation(
    "register-association", [](const std::vector<std::string>& arguments) {
        // With fewer than three arguments no setting can be built, and false reports the failure
        // to the parent.
        if (arguments.size() < 3) return false;
        RegisterComicAssociation(AssociationSetting{
            arguments[0], arguments[1], arguments[2], {arguments.begin() + 3, arguments.end()}});
        return true;
    });

// Both homes are made read-only for their owner. The registration runs through RunUnprivileged, as
// an ordinary user when the tests run as root, because root is not held back by permission bits.
// The run must still succeed and leave both homes empty.
TEST_F(ComicAssociationTest, ReadOnlyHomeIsSkipped) {
    fs::create_directories(tree.Setting().dataHome);
    fs::create_directories(tree.Setting().configHome);
    fs::permissions(tree.Setting().dataHome, fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(tree.Setting().configHome, fs::perms::owner_read | fs::perms::owner_exec);

    const AssociationSetting& setting = tree.Setting();
    std::vector<std::string> arguments = {setting.programPath, setting.dataHome,
                                          setting.configHome};
    arguments.insert(arguments.end(), setting.sharedDataFolders.begin(),
                     setting.sharedDataFolders.end());
    EXPECT_TRUE(RunUnprivileged(tree.root.path(), "register-association", arguments));

    EXPECT_TRUE(fs::is_empty(tree.Setting().dataHome));
    EXPECT_TRUE(fs::is_empty(tree.Setting().configHome));
    fs::permissions(tree.Setting().dataHome, fs::perms::owner_all);
    fs::permissions(tree.Setting().configHome, fs::perms::owner_all);
}

// Two settings that must each write nothing: one with empty home paths, and one whose program path
// has no file. The tree's homes were never created, so their absence afterwards shows that neither
// run wrote anything.
TEST_F(ComicAssociationTest, NothingIsWrittenWithoutAHomeOrAProgram) {
    AssociationSetting noHome = tree.Setting();
    noHome.dataHome.clear();
    noHome.configHome.clear();
    RegisterComicAssociation(noHome);

    AssociationSetting programGone = tree.Setting();
    programGone.programPath = tree.root / "deleted/panelvue";
    RegisterComicAssociation(programGone);

    EXPECT_FALSE(fs::exists(tree.Setting().dataHome));
    EXPECT_FALSE(fs::exists(tree.Setting().configHome));
}

// An installed copy: the program in PREFIX/lib/panelvue, its entry in
// PREFIX/share/applications, which the desktop reads.
class InstalledCopyTest : public ComicAssociationTest {
  protected:
    // The prefix is the parent of the tree's shared data folder system/share, so the entry written
    // here lies in a folder the desktop reads.
    void SetUp() override {
        const std::string prefix = tree.root / "system";
        installedEntry = prefix + "/share/applications/panelvue.desktop";
        Write(installedEntry, "[Desktop Entry]\nType=Application\nName=Panelvue\n");
        tree.Setting().programPath = prefix + "/lib/panelvue/panelvue";
        AssociationTree::MakeProgram(tree.Setting().programPath);
    }

    std::string installedEntry;
};

// A build copy runs first and leaves a per-user entry. The installed copy's run must delete that
// entry, since the installed one serves instead, and must leave the list equal to ExpectedList.
TEST_F(InstalledCopyTest, UsesItsInstalledEntryAndClearsAnEarlierPerUserOne) {
    AssociationSetting buildCopy = tree.Setting();
    buildCopy.programPath = tree.root / "build/panelvue";
    AssociationTree::MakeProgram(buildCopy.programPath);
    RegisterComicAssociation(buildCopy);
    ASSERT_TRUE(fs::exists(tree.EntryPath()));

    RegisterComicAssociation(tree.Setting());

    EXPECT_FALSE(fs::exists(tree.EntryPath()));
    EXPECT_EQ(ReadFileBytes(tree.ListPath()), ExpectedList());
}

// An entry without the per-user line that generated entries carry belongs to the user and must
// survive byte for byte.
TEST_F(InstalledCopyTest, KeepsAnEntryTheUserMade) {
    const std::string usersOwn = "[Desktop Entry]\nType=Application\nExec=my-wrapper %f\n";
    Write(tree.EntryPath(), usersOwn);

    RegisterComicAssociation(tree.Setting());

    EXPECT_EQ(ReadFileBytes(tree.EntryPath()), usersOwn);
}

// Installed under the user's own data folder, the installed entry is where
// per-user entries go: after another copy wrote its own there, the installed
// copy writes one naming itself again instead of clearing it away.
TEST_F(InstalledCopyTest, InstalledIntoTheUsersDataFolderKeepsAnEntry) {
    const std::string prefix = tree.root / "local";
    // The data home now lies inside the prefix, so the installed entry and the per-user entry
    // share one path; the file written below plays the installed entry.
    tree.Setting().dataHome = prefix + "/share";
    tree.Setting().programPath = prefix + "/lib/panelvue/panelvue";
    AssociationTree::MakeProgram(tree.Setting().programPath);
    Write(tree.EntryPath(), "[Desktop Entry]\nType=Application\nName=Panelvue\n");
    AssociationSetting buildCopy = tree.Setting();
    buildCopy.programPath = tree.root / "build/panelvue";
    AssociationTree::MakeProgram(buildCopy.programPath);
    RegisterComicAssociation(buildCopy);

    RegisterComicAssociation(tree.Setting());

    EXPECT_EQ(ReadFileBytes(tree.EntryPath()),
              DesktopEntryText(tree.Setting().programPath).value());
}

// The same tree outside the folders the desktop reads is not installed for
// the desktop: it writes its per-user entry like any other copy.
TEST_F(InstalledCopyTest, TreeTheDesktopDoesNotReadWritesItsOwnEntry) {
    // With /usr/share as the only shared folder, the entry under the tree's system/share is not in
    // a folder the desktop reads.
    tree.Setting().sharedDataFolders = {"/usr/share"};

    RegisterComicAssociation(tree.Setting());

    EXPECT_EQ(ReadFileBytes(tree.EntryPath()),
              DesktopEntryText(tree.Setting().programPath).value());
}

}  // namespace
