// The built reader ended from outside, as a session, a terminal or a user
// ends it: no extractor outlives it, and SIGTERM, SIGINT and SIGHUP close it
// as its window's close does, except that nothing is asked.
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ReaderProcess.h"
#include "strings/Strings.h"
#include "support/ComicFile.h"
#include "support/ProcessScan.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchHome.h"
#include "support/TempFolder.h"
#include "support/Watchdog.h"
#include "system/RegistryKey.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBigComicPages = 40;
constexpr size_t kBigPageBytes = 5'000'000;
constexpr uint64_t kBigComicBytes = uint64_t{kBigComicPages} * kBigPageBytes;

// Bytes in the regular files below `folder`; 0 when it is missing.
uint64_t FolderBytes(const std::string& folder) {
    uint64_t bytes = 0;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code gone;
        if (it->is_regular_file(gone)) bytes += it->file_size(gone);
    }
    return bytes;
}

std::string SignalName(int signal) {
    switch (signal) {
        case SIGKILL:
            return "SIGKILL";
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return std::to_string(signal);
    }
}

std::string DescribeStatus(int status) {
    if (status == -1) return "still running";
    if (WIFSIGNALED(status)) return "ended by " + SignalName(WTERMSIG(status));
    if (WIFEXITED(status)) return "exited with " + std::to_string(WEXITSTATUS(status));
    return "status " + std::to_string(status);
}

// A comic of random pages, as large as a thick book, made once for the tests
// that end the reader while its extractor unpacks.
class BigComic {
  public:
    BigComic() {
        std::mt19937_64 random(20240611);
        std::string page(kBigPageBytes, '\0');
        WriteComic(Path(), kBigComicPages, [&](int) {
            for (size_t at = 0; at + 8 <= page.size(); at += 8) {
                uint64_t word = random();
                memcpy(page.data() + at, &word, 8);
            }
            return page;
        });
    }

    std::string Path() const { return folder_ / "thick.cbz"; }
    const std::string& Folder() const { return folder_.path(); }

  private:
    TempFolder folder_;
};

class ReaderEndTest : public testing::Test {
  protected:
    std::string Tindlework() const { return home_.DataFolder() + "/Tindlework"; }

    // The work folders the reader has made in its home.
    std::vector<std::string> WorkFolders() const {
        std::vector<std::string> folders;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(Tindlework(), error))
            if (entry.path().filename().string().starts_with("tmpImageName"))
                folders.push_back(entry.path().string());
        return folders;
    }

    // The window placement the reader keeps for its next start, as stored.
    std::optional<std::vector<uint8_t>> StoredPlacement() const {
        ScopedEnvironment config("XDG_CONFIG_HOME", home_.ConfigFolder());
        auto key = RegistryKey::Open(RegistryRoot::CurrentUser, strings::kMakerSettingsPath,
                                     registry_access::kRead);
        if (key == nullptr) return std::nullopt;
        return key->QueryValue(strings::kPlacementValue);
    }

    const std::string& Scratch() const { return scratch_.path(); }
    const ScratchHome& Home() const { return home_; }

  private:
    TempFolder scratch_;
    ScratchHome home_{ScratchHome::Folders::Made, ScratchHome::Scope::OtherProcessesOnly};
};

// Killed or asked to end while a thick comic is unpacked: the extractor ends
// with the reader and writes nothing more.
class SignalWhileUnpackingTest : public ReaderEndTest, public testing::WithParamInterface<int> {
  protected:
    static void SetUpTestSuite() { comic_ = std::make_unique<BigComic>(); }
    static void TearDownTestSuite() { comic_.reset(); }

    // The reader's work folder once the extractor has written into it; empty
    // when the reader ended or a minute passed first.
    std::string FillingWorkFolder(const ReaderProcess& reader) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline && kill(reader.Pid(), 0) == 0) {
            for (const std::string& folder : WorkFolders())
                if (FolderBytes(folder) > 0) return folder;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return {};
    }

    // Stops (SIGSTOP) every process that names the comic and runs another
    // program than the reader: its extractor. A child the reader is starting
    // runs the reader's program, and names the comic, until its exec; held
    // there it would never get that far. Held, the extractor cannot finish
    // the book, so the reader is still unpacking, its window not yet shown,
    // when the signal comes, however long this test is kept waiting for a
    // processor. What was held; empty when nothing was.
    static std::string HoldExtractor() {
        std::vector<pid_t> held;
        for (pid_t process : ProcessesNaming(comic_->Path())) {
            std::error_code gone;
            const fs::path program =
                fs::read_symlink("/proc/" + std::to_string(process) + "/exe", gone);
            if (gone || fs::equivalent(program, PANELVUE_READER, gone) || gone) continue;
            if (kill(process, SIGSTOP) == 0) held.push_back(process);
        }
        return held.empty() ? std::string() : DescribeProcesses(held);
    }

    static std::unique_ptr<BigComic> comic_;
};

std::unique_ptr<BigComic> SignalWhileUnpackingTest::comic_;

TEST_P(SignalWhileUnpackingTest, LeavesNoExtractorRunning) {
    Watchdog watchdog("the reader ended while unpacking");
    const int signal = GetParam();
    ReaderProcess reader(comic_->Path(), Home());
    const std::string work = FillingWorkFolder(reader);
    ASSERT_FALSE(work.empty()) << "the extractor never started writing\n" << reader.Output();
    const std::string held = HoldExtractor();
    if (held.empty())
        GTEST_SKIP() << "the extractor had unpacked the whole book before it could be held";
    const uint64_t heldAt = FolderBytes(work);
    if (heldAt > kBigComicBytes / 2)
        GTEST_SKIP() << "the extractor was past half the book before it could be held";

    const int status = reader.SignalAndWait(signal);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << DescribeStatus(status);
    EXPECT_TRUE(WaitUntilNoProcessNames(Scratch()))
        << "left running:" << DescribeProcesses(ProcessesNaming(Scratch()));
    EXPECT_TRUE(WaitUntilNoProcessNames(comic_->Folder()))
        << "left running:" << DescribeProcesses(ProcessesNaming(comic_->Folder()))
        << "\nheld:" << held << "\nthe reader was " << reader.Pid();

    // Nothing is left to write: what is there now is all there will be.
    const uint64_t written = FolderBytes(work);
    EXPECT_LE(written, heldAt) << "the work folder grew after the extractor was held";
    EXPECT_LT(written, kBigComicBytes) << "the book was unpacked after the reader had ended";
    if (signal != SIGKILL) {
        EXPECT_FALSE(fs::exists(work)) << "a close deletes the run's work folders";
        EXPECT_TRUE(WorkFolders().empty());
        // The comic named at start-up unpacks before the window is shown: a
        // window never on screen has no place of its own to keep.
        EXPECT_FALSE(StoredPlacement().has_value()) << "the window was never shown";
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalWhileUnpackingTest, testing::Values(SIGKILL, SIGTERM),
                         [](const testing::TestParamInfo<int>& info) {
                             return SignalName(info.param);
                         });

// A termination signal with a comic on the screen: the close a logout or an
// interrupt at the terminal asks for.
class SignalWithComicOpenTest : public ReaderEndTest, public testing::WithParamInterface<int> {
  protected:
    std::string SmallComic() const {
        return WriteComic(Scratch() + "/small.cbz", {{320, 480, 0x336699}, {320, 480, 0x993366}});
    }
};

TEST_P(SignalWithComicOpenTest, ClosesAsTheWindowDoesWithoutAsking) {
    Watchdog watchdog("a termination signal with a comic open");
    const int signal = GetParam();
    ReaderProcess reader(SmallComic(), Home());
    ASSERT_TRUE(reader.WaitForTrace("page-on-screen")) << reader.Output();
    ASSERT_EQ(WorkFolders().size(), 1u);
    ASSERT_FALSE(StoredPlacement().has_value()) << "a fresh home holds no placement";

    const int status = reader.SignalAndWait(signal);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << DescribeStatus(status);
    EXPECT_TRUE(WorkFolders().empty()) << "the run's work folder is left behind";
    std::optional<std::vector<uint8_t>> placement = StoredPlacement();
    EXPECT_TRUE(placement.has_value() && !placement->empty()) << "the placement was not kept";
    // The debug channel carries the extractor's report, and would carry the
    // close-time library's absence (there is none beside the built reader)
    // had the close asked for it.
    EXPECT_NE(reader.Output().find("Everything is Ok"), std::string::npos) << reader.Output();
    EXPECT_EQ(reader.Output().find("close-time library"), std::string::npos) << reader.Output();
    EXPECT_TRUE(WaitUntilNoProcessNames(Scratch()));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalWithComicOpenTest, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                             return SignalName(info.param);
                         });

}  // namespace
