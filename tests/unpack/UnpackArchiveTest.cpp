#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "support/EntryNames.h"
#include "support/FileBytes.h"
#include "support/OpenFileLimit.h"
#include "support/PackedZip.h"
#include "support/ProcessScan.h"
#include "support/QuotedText.h"
#include "support/RawZip.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScratchHome.h"
#include "support/ShellCommand.h"
#include "support/Watchdog.h"
#include "system/FileSystem.h"
#include "unpack/ExtractorRun.h"
#include "unpack/PageCollection.h"
#include "unpack/UnpackingRun.h"

namespace {

namespace fs = std::filesystem;

class UnpackArchiveTest : public ::testing::Test {
  protected:
    // Packs pages (name -> bytes) into an archive at `name` inside the test folder.
    std::string Archive(const std::string& name,
                        const std::vector<std::pair<std::string, std::string>>& pages) {
        const std::string content = home_ / "content";
        fs::remove_all(content);
        fs::create_directories(content);
        for (const auto& [page, bytes] : pages) WriteFileBytes(content + "/" + page, bytes);
        // Packed under a plain name, then renamed: the archive's own name is
        // what the tests are about, not the packer's handling of it.
        PackZip(home_ / "packed.zip", content);
        fs::remove_all(content);
        fs::rename(home_ / "packed.zip", home_ / name);
        return home_ / name;
    }

    PageList Unpack(const std::string& archive, std::string* workFolder = nullptr) {
        Watchdog watchdog("UnpackArchive");
        const std::string work = UnpackArchive(archive, folders_);
        if (workFolder) *workFolder = work;
        PageList pages;
        CollectPages(pages, work);
        return pages;
    }

    // Every name below the test folder that is not inside `workFolder`.
    std::vector<std::string> EntriesOutside(const std::string& workFolder) const {
        const std::string work = fs::path(workFolder).lexically_relative(home_.path()).string();
        std::vector<std::string> outside;
        for (const std::string& entry : EntryNamesBelow(home_.path()))
            if (!entry.starts_with(work + "/")) outside.push_back(entry);
        return outside;
    }

    // A command substitution that escaped its quotes leaves a file "pwned" in
    // the current folder, which the tests make their own folder.
    void ExpectNothingRan() const {
        for (const std::string& entry : EntryNamesBelow(home_.path()))
            EXPECT_NE(fs::path(entry).filename(), "pwned") << entry;
    }

    ScratchHome home_{ScratchHome::Folders::LeftToTheProgram};
    WorkFolders folders_;
};

TEST_F(UnpackArchiveTest, UnpacksIntoANewRememberedWorkFolderAndCleansUp) {
    const std::string archive = Archive("book.cbz", {{"p1.jpg", "one"}, {"p2.jpg", "two"}});
    std::string work;
    const PageList pages = Unpack(archive, &work);
    EXPECT_TRUE(work.starts_with(home_.DataFolder() + "/Tindlework/tmpImageName")) << work;
    EXPECT_EQ(pages, (PageList{work + "/p1.jpg", work + "/p2.jpg"}));
    EXPECT_EQ(ReadFileBytes(pages.at(1)), "two");
    EXPECT_EQ(folders_.Paths(), std::vector<std::string>{work});
    // Only the work folder is left in Tindlework: the script is gone.
    EXPECT_EQ(EntriesOutside(work),
              (std::vector<std::string>{"book.cbz", "data", "data/Tindlework",
                                        fs::path(work).lexically_relative(home_.path()).string()}));
}

TEST_F(UnpackArchiveTest, TwoOpensOfTheSameArchiveGetTheirOwnWorkFolders) {
    const std::string archive = Archive("book.cbz", {{"p1.jpg", "one"}});
    std::string first;
    std::string second;
    EXPECT_EQ(Unpack(archive, &first).size(), 1u);
    EXPECT_EQ(Unpack(archive, &second).size(), 1u);
    EXPECT_NE(first, second);
    EXPECT_EQ(folders_.Paths(), (std::vector<std::string>{first, second}));
}

struct HostileName {
    const char* label;
    std::string name;
};

void PrintTo(const HostileName& c, std::ostream* out) {
    *out << "{name " << QuotedText(c.name) << "}";
}

class HostileArchiveNameTest : public UnpackArchiveTest,
                               public ::testing::WithParamInterface<HostileName> {};

TEST_P(HostileArchiveNameTest, OpensWithAllItsPagesRunningNothingElse) {
    ScopedCurrentFolder current(home_.path());
    const std::string archive = Archive(GetParam().name, {{"p1.jpg", "one"}, {"p2.jpg", "two"}});
    std::string work;
    const PageList pages = Unpack(archive, &work);
    ASSERT_EQ(pages, (PageList{work + "/p1.jpg", work + "/p2.jpg"}));
    EXPECT_EQ(ReadFileBytes(pages[0]), "one");
    ExpectNothingRan();
}

// An extractor that records its arguments and its locale, one per NUL-ended
// record, shows exactly what the script handed over after the shell's parsing.
TEST_P(HostileArchiveNameTest, TheExtractorReceivesEachPathAsOneUntouchedArgument) {
    ScopedCurrentFolder current(home_.path());
    const std::string record = home_ / "arguments";
    const std::string extractor = home_ / "core $(touch pwned) 'q'/7z";
    fs::create_directories(fs::path(extractor).parent_path());
    WriteFileBytes(extractor,
                   "#!/bin/sh\nprintf '%s\\0' \"$LC_ALL\" \"$@\" > " + ShellQuote(record) + "\n");
    chmod(extractor.c_str(), 0700);
    const std::string archive = home_ / GetParam().name;

    const std::string work = UnpackArchiveWithExtractor(extractor, archive, folders_);

    std::vector<std::string> received;
    const std::string bytes = ReadFileBytes(record);
    for (size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos;
         start = end + 1)
        received.push_back(bytes.substr(start, end - start));
    EXPECT_EQ(received,
              (std::vector<std::string>{"C.UTF-8", "x", "-o" + work, "-spd", "-y", archive}));
    ExpectNothingRan();
}

INSTANTIATE_TEST_SUITE_P(
    Names, HostileArchiveNameTest,
    ::testing::Values(
        HostileName{"space", "with space.cbz"}, HostileName{"single_quote", "it's.cbz"},
        HostileName{"two_single_quotes", "''.cbz"}, HostileName{"double_quotes", "say \"hi\".cbz"},
        HostileName{"command_substitution", "$(touch pwned).cbz"},
        HostileName{"backticks", "`touch pwned`.cbz"},
        HostileName{"variable_semicolon_ampersand", "$HOME; touch pwned &.cbz"},
        HostileName{"line_break", "line\nbreak.cbz"}, HostileName{"backslash", "back\\slash.cbz"},
        HostileName{"tilde_dash", "~tilde -dash.cbz"}, HostileName{"non_latin", "Ünïcödé 日本.cbz"},
        HostileName{"not_utf8", "\xff\xfe not utf8.cbz"}, HostileName{"wildcards", "[ab]*.cbz"}),
    [](const ::testing::TestParamInfo<HostileName>& info) { return info.param.label; });

TEST_F(UnpackArchiveTest, WildcardCharactersInTheNameMatchOnlyThatArchive) {
    const std::string wanted = Archive("What?.cbz", {{"question.jpg", "?"}});
    Archive("WhatX.cbz", {{"x.jpg", "X"}});
    Archive("Whatever.cbz", {{"ever.jpg", "ever"}});
    std::string work;
    const PageList pages = Unpack(wanted, &work);
    EXPECT_EQ(pages, PageList{work + "/question.jpg"});
    EXPECT_EQ(EntryNamesBelow(work), std::vector<std::string>{"question.jpg"});
}

TEST_F(UnpackArchiveTest, EncryptedArchiveEndsWithoutAPasswordAndWithoutPageContent) {
    const std::string content = home_ / "content";
    fs::create_directories(content);
    WriteFileBytes(content + "/secret.jpg", "the secret page");
    const std::string archive = home_ / "locked.cbz";
    ASSERT_EQ(RunShell("cd " + ShellQuote(content) + " && 7zz a -tzip -pSECRET -bso0 -bsp0 -- " +
                       ShellQuote(archive) + " . >/dev/null"),
              0);
    std::string work;
    ExtractionReport report;
    {
        Watchdog watchdog("UnpackArchive");  // must not wait for a password
        work = UnpackArchive(archive, folders_, &report);
    }
    EXPECT_FALSE(work.empty());
    EXPECT_EQ(report.outcome, ExtractionOutcome::Failed);
    // The extractor may leave an empty placeholder file behind, but nothing of
    // the page's content; and that placeholder is no page.
    PageList pages;
    CollectPages(pages, work);
    for (const std::string& page : pages) EXPECT_EQ(fs::file_size(page), 0u) << page;
    DropEmptyPages(pages);
    EXPECT_TRUE(pages.empty());
}

TEST_F(UnpackArchiveTest, DuplicateEntryNamesUnpackWholeTheLaterWinning) {
    const std::string archive = home_ / "twice.cbz";
    WriteRawZip(archive,
                {{"p1.jpg", "first"}, {"p1.jpg", "second"}, {"p2.jpg", "after the question"}});
    std::string work;
    ExtractionReport report;
    {
        Watchdog watchdog("UnpackArchive");  // must not wait for an answer
        work = UnpackArchive(archive, folders_, &report);
    }
    PageList pages;
    CollectPages(pages, work);
    EXPECT_EQ(pages, (PageList{work + "/p1.jpg", work + "/p2.jpg"}));
    EXPECT_EQ(ReadFileBytes(work + "/p1.jpg"), "second");
    EXPECT_EQ(report.outcome, ExtractionOutcome::Complete);
}

TEST_F(UnpackArchiveTest, EntriesAimingOutsideTheWorkFolderStayInside) {
    const std::string archive = home_ / "hostile.cbz";
    fs::create_directories(home_ / "outside");
    WriteRawZip(archive, {
                             {"ok.jpg", "ok"},
                             {"../up1.jpg", "up"},
                             {"../../up2.jpg", "up"},
                             {"sub/../../up3.jpg", "up"},
                             {home_ / "absolute.jpg", "absolute"},
                             {"relative-link", "../../../outside", true},
                             {"relative-link/through-link.jpg", "through"},
                             {"absolute-link", home_ / "outside", true},
                             {"absolute-link/through-link.jpg", "through"},
                             {"file-link.jpg", home_ / "hostile.cbz", true},
                         });
    std::string work;
    const PageList pages = Unpack(archive, &work);
    const std::string workName = fs::path(work).lexically_relative(home_.path()).string();
    EXPECT_EQ(EntriesOutside(work), (std::vector<std::string>{"data", "data/Tindlework", workName,
                                                              "hostile.cbz", "outside"}));
    EXPECT_TRUE(std::find(pages.begin(), pages.end(), work + "/ok.jpg") != pages.end());
    for (const std::string& page : pages) {
        EXPECT_TRUE(page.starts_with(work + "/")) << page;
        EXPECT_FALSE(fs::is_symlink(page)) << page;
    }
}

// How many folders `name` are nested below `folder`, counted through handles:
// the chain's full path may be longer than any path the system takes.
int NestedFolderCount(const std::string& folder, const char* name) {
    int count = 0;
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd >= 0) {
        int next = openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        close(fd);
        fd = next;
        if (fd >= 0) ++count;
    }
    return count;
}

TEST_F(UnpackArchiveTest, AnEntryThousandsOfFoldersDeepIsDeletedWithFewFilesOpen) {
    std::string deepName;
    for (int level = 0; level < 10000; ++level) deepName += "d/";
    const std::string archive = home_ / "deep.cbz";
    WriteRawZip(archive, {{"p1.jpg", "one"}, {deepName + "deep.jpg", "deep"}});
    std::string work;
    const PageList pages = Unpack(archive, &work);
    EXPECT_EQ(pages, PageList{work + "/p1.jpg"});
    // The extractor goes as deep as it can, which is deeper than the usual
    // limit of 1024 open files; the tree must go all the same.
    ASSERT_GT(NestedFolderCount(work, "d"), 1024);
    {
        Watchdog watchdog("DeleteWorkFolders");
        OpenFileLimit limit(64);
        ASSERT_TRUE(limit.Lowered());
        folders_.DeleteWorkFolders();
    }
    EXPECT_EQ(EntryNamesBelow(home_.DataFolder() + "/Tindlework"), std::vector<std::string>{});
    EXPECT_TRUE(IsRealFolder(home_.DataFolder() + "/Tindlework"));
}

TEST_F(UnpackArchiveTest, AMissingArchiveGivesAnEmptyRememberedWorkFolder) {
    std::string work;
    EXPECT_EQ(Unpack(home_ / "missing.cbz", &work), PageList{});
    EXPECT_TRUE(work.starts_with(home_.DataFolder() + "/Tindlework/tmpImageName")) << work;
    EXPECT_EQ(folders_.Paths(), std::vector<std::string>{work});
}

TEST_F(UnpackArchiveTest, AMissingExtractorGivesAnEmptyRememberedWorkFolder) {
    const std::string archive = Archive("book.cbz", {{"p1.jpg", "one"}});
    const std::string work =
        UnpackArchiveWithExtractor(home_ / "no/such/core/7z", archive, folders_);
    EXPECT_TRUE(work.starts_with(home_.DataFolder() + "/Tindlework/tmpImageName")) << work;
    PageList pages;
    CollectPages(pages, work);
    EXPECT_EQ(pages, PageList{});
    EXPECT_EQ(folders_.Paths(), std::vector<std::string>{work});
}

TEST_F(UnpackArchiveTest, NoScriptMeansNoWorkFolderButTheFolderIsStillRemembered) {
    WriteFileBytes(home_ / "file", "");
    ScopedEnvironment dataHome("XDG_DATA_HOME", home_ / "file/data");
    EXPECT_EQ(UnpackArchive(Archive("book.cbz", {{"p1.jpg", "one"}}), folders_), "");
    ASSERT_EQ(folders_.Paths().size(), 1u);
    EXPECT_TRUE(folders_.Paths()[0].starts_with(home_ / "file/data/Tindlework/tmpImageName"));
}

// An extractor that takes its time, then writes a page into the folder it
// was given: a run still going when the test acts.
std::string SlowExtractor(const ScratchHome& home) {
    const std::string path = home / "slow/core/7z";
    fs::create_directories(fs::path(path).parent_path());
    WriteFileBytes(path,
                   "#!/bin/sh\nsleep 30\nfor a; do case $a in -o*) touch \"${a#-o}/late.jpg\";; "
                   "esac; done\n");
    fs::permissions(path, fs::perms::owner_all);
    return path;
}

// Whether a process names the folder within a few seconds: the extractor
// has got as far as running.
bool SomeProcessNamesSoon(const std::string& folder) {
    for (int tries = 0; tries < 500; ++tries) {
        if (!ProcessesNaming(folder).empty()) return true;
        usleep(10'000);
    }
    return false;
}

TEST_F(UnpackArchiveTest, ARunAheadNotTakenIsStoppedBeforeItsFolderIsDeleted) {
    const std::string archive = Archive("book.cbz", {{"p1.jpg", "one"}});
    folders_.KeepRunAhead(std::make_unique<UnpackingRun>(SlowExtractor(home_), archive, folders_));
    ASSERT_EQ(folders_.Paths().size(), 1u);
    ASSERT_TRUE(SomeProcessNamesSoon(folders_.Paths()[0])) << "the run did not start";
    {
        Watchdog watchdog("DeleteWorkFolders");
        folders_.DeleteWorkFolders();
    }
    EXPECT_EQ(ProcessesNaming(folders_.Paths()[0]), std::vector<pid_t>{});
    EXPECT_EQ(EntryNamesBelow(home_.DataFolder() + "/Tindlework"), std::vector<std::string>{});
}

TEST_F(UnpackArchiveTest, ARunAheadOnAnotherArchiveIsStoppedAndTheOpenUnpacksItsOwn) {
    const std::string other = Archive("other.cbz", {{"p1.jpg", "other"}});
    folders_.KeepRunAhead(std::make_unique<UnpackingRun>(SlowExtractor(home_), other, folders_));
    const std::string ahead = folders_.Paths().at(0);
    ASSERT_TRUE(SomeProcessNamesSoon(ahead)) << "the run did not start";
    const std::string archive = Archive("book.cbz", {{"p1.jpg", "one"}});
    std::string work;
    const PageList pages = Unpack(archive, &work);
    EXPECT_EQ(pages, PageList{work + "/p1.jpg"});
    EXPECT_EQ(ReadFileBytes(pages.at(0)), "one");
    EXPECT_EQ(folders_.Paths(), (std::vector<std::string>{ahead, work}));
    EXPECT_EQ(ProcessesNaming(ahead), std::vector<pid_t>{});
}

// Work handed to a run started ahead runs once the extractor has ended, on
// a thread of its own, with everything unpacked; the open that takes the run
// finds it done.
TEST_F(UnpackArchiveTest, WorkForWhenItIsUnpackedRunsOnceTheExtractorHasEnded) {
    const std::string archive = Archive("book.cbz", {{"p1.jpg", "one"}, {"p2.jpg", "two"}});
    std::atomic<int> runs{0};
    std::string seen;
    PageList seenPages;
    UnpackArchiveAhead(archive, folders_, [&](const std::string& folder) {
        seen = folder;
        CollectPages(seenPages, folder);
        ++runs;
    });
    std::string work;
    const PageList pages = Unpack(archive, &work);
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(seen, work);
    EXPECT_EQ(seenPages, pages);
}

TEST_F(UnpackArchiveTest, WorkForARunStoppedBeforeItsEndDoesNotRun) {
    const std::string archive = Archive("book.cbz", {{"p1.jpg", "one"}});
    std::atomic<int> runs{0};
    auto run = std::make_unique<UnpackingRun>(SlowExtractor(home_), archive, folders_);
    run->WhenUnpacked([&](const std::string&) { ++runs; });
    folders_.KeepRunAhead(std::move(run));
    ASSERT_TRUE(SomeProcessNamesSoon(folders_.Paths().at(0))) << "the run did not start";
    {
        Watchdog watchdog("DeleteWorkFolders");
        folders_.DeleteWorkFolders();
    }
    EXPECT_EQ(runs.load(), 0);
}

// How the extraction ended decides what the reader tells the user: the
// whole book, part of it with a warning, or nothing at all.
struct OutcomeCase {
    const char* label;
    // Writes the archive (or not) and returns its path.
    std::function<std::string(const ScratchHome&)> make;
    ExtractionOutcome outcome;
    PageList pageNames;  // what the work folder yields, relative to it
};

void PrintTo(const OutcomeCase& c, std::ostream* out) {
    *out << c.label;
}

// Three stored pages, then `change` applied to the archive's bytes.
std::string ThreePages(const ScratchHome& home,
                       const std::function<void(std::string&)>& change = {}) {
    const std::string archive = home / "book.cbz";
    WriteRawZip(archive, {{"p1.jpg", std::string(3000, '1')},
                          {"p2.jpg", std::string(3000, '2')},
                          {"p3.jpg", std::string(3000, '3')}});
    if (change) {
        std::string bytes = ReadFileBytes(archive);
        change(bytes);
        WriteFileBytes(archive, bytes);
    }
    return archive;
}

// Sets the unpacked size that the central directory declares for the first
// entry; 7-Zip unpacks no more than that either.
void DeclareFirstEntrySize(std::string& zip, uint32_t size) {
    const size_t directory = zip.find("PK\x01\x02");
    for (int i = 0; i < 4; ++i) zip[directory + 24 + i] = static_cast<char>(size >> (8 * i));
}

// Each case is unpacked as an open does it, and also started ahead first
// (as for a comic named at start-up): the open then waits for that run, with
// the same outcome, the same pages and one work folder.
class ExtractionOutcomeTest
    : public ::testing::TestWithParam<std::tuple<OutcomeCase, bool /* ahead */>> {
  protected:
    ScratchHome home_{ScratchHome::Folders::LeftToTheProgram};
    WorkFolders folders_;
};

TEST_P(ExtractionOutcomeTest, TellsHowTheExtractionEnded) {
    const auto& [c, ahead] = GetParam();
    const std::string archive = c.make(home_);
    ExtractionReport report;
    std::string work;
    {
        Watchdog watchdog("UnpackArchive");
        if (ahead) UnpackArchiveAhead(archive, folders_);
        work = UnpackArchive(archive, folders_, &report);
    }
    EXPECT_EQ(report.outcome, c.outcome);
    EXPECT_EQ(folders_.Paths(), std::vector<std::string>{work});
    PageList pages;
    CollectPages(pages, work);
    for (std::string& page : pages) page = fs::path(page).lexically_relative(work).string();
    EXPECT_EQ(pages, c.pageNames);
    // Nothing is left of the run but its work folder and what it unpacked.
    const std::string workName = fs::path(work).filename().string();
    std::vector<std::string> left = {workName};
    for (const std::string& page : c.pageNames) left.push_back(workName + "/" + page);
    EXPECT_EQ(EntryNamesBelow(home_.DataFolder() + "/Tindlework"), left);
}

INSTANTIATE_TEST_SUITE_P(
    Archives, ExtractionOutcomeTest,
    ::testing::Combine(
        ::testing::Values(OutcomeCase{"Whole",
                                      [](const ScratchHome& h) { return ThreePages(h); },
                                      ExtractionOutcome::Complete,
                                      {"p1.jpg", "p2.jpg", "p3.jpg"}},
                          // Cut in the middle of the second page: the first is whole, the
                          // second is written as far as it goes.
                          OutcomeCase{"CutOff",
                                      [](const ScratchHome& h) {
                                          return ThreePages(
                                              h, [](std::string& zip) { zip.resize(4500); });
                                      },
                                      ExtractionOutcome::Failed,
                                      {"p1.jpg", "p2.jpg"}},
                          OutcomeCase{"Missing",
                                      [](const ScratchHome& h) { return h / "missing.cbz"; },
                                      ExtractionOutcome::Failed,
                                      {}},
                          // A gibibyte declared by a 9 KB archive: not a byte is unpacked.
                          OutcomeCase{"Bomb",
                                      [](const ScratchHome& h) {
                                          return ThreePages(h, [](std::string& zip) {
                                              DeclareFirstEntrySize(zip, 1u << 30);
                                          });
                                      },
                                      ExtractionOutcome::Refused,
                                      {}}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<ExtractionOutcomeTest::ParamType>& info) {
        return std::string(std::get<0>(info.param).label) +
               (std::get<1>(info.param) ? "StartedAhead" : "");
    });

}  // namespace
