// Opening a comic end to end: the roads a path takes, what the user sees, and
// what is left on disk.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "app/ReaderSession.h"
#include "engine/mvImage.h"
#include "framework/CFrameWnd.h"
#include "framework/FileDialogs.h"
#include "strings/Strings.h"
#include "support/Colours.h"
#include "support/ComicFile.h"
#include "support/FileBytes.h"
#include "support/JpegEncoder.h"
#include "support/PackedZip.h"
#include "support/QuotedText.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScratchHome.h"
#include "support/TempFolder.h"
#include "view/CPanelvueView.h"

namespace {

// Full-alpha ARGB values, as session.Pixel returns them; RedBlueComic's page colours are given
// without alpha.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

class OpenComicTest : public testing::Test {
  protected:
    // A comic of a red page and a blue one, in the test's home.
    std::string RedBlueComic(const std::string& name = "book.cbz") {
        // Two 600x900 pages, index 0 red and index 1 blue, written under the given name, which
        // defaults to book.cbz.
        return WriteComic(home / name, {{600, 900, 0xFF0000}, {600, 900, 0x0000FF}});
    }

    // The colour in the middle of the page rectangle.
    uint32_t PageCentre() const {
        // Centre of the engine's draw rectangle for the current page; after a fresh open of
        // RedBlueComic that is the red page.
        mvImage* e = session.View()->Engine();
        return session.Pixel(e->originX + e->drawWidth / 2, e->originY + e->drawHeight / 2);
    }

    // Only the texts of the message boxes, in the order they were shown.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& m : session.messages) texts.push_back(m.text);
        return texts;
    }

    ScratchHome home;
    ReaderSession session;
};

// Example: with a client height of 700, drawHeight is 700 and drawWidth is 600*700/900 = 466 by
// integer division. The scroll maximum is 2*700, the two pages stacked.
TEST_F(OpenComicTest, CommandLineShowsTheFirstPageFitted) {
    std::string archive = RedBlueComic();
    ASSERT_TRUE(session.Start({archive}));
    EXPECT_TRUE(session.messages.empty());
    EXPECT_EQ(session.Title(), "book.cbz - Panelvue");

    CPanelvueView* view = session.View();
    ASSERT_TRUE(view->EngineReady());
    mvImage* e = view->Engine();
    EXPECT_EQ(view->Pages().size(), 2u);
    EXPECT_EQ(e->currentIndex, 0);
    EXPECT_EQ(e->pageCount, 2);
    // Fitted by height, centred horizontally, top-aligned.
    Rect client = view->GetClientRect();
    EXPECT_EQ(e->drawHeight, client.Height());
    EXPECT_EQ(e->drawWidth, 600 * client.Height() / 900);
    EXPECT_EQ(e->originY, 0);
    // Centred in the width the view had before its bar appeared.
    EXPECT_GE(e->originX, (client.Width() - e->drawWidth) / 2);
    // Two pages stacked are taller than the window: the bar stands for the book.
    EXPECT_TRUE(view->IsScrollBarShown(SB_VERT));
    EXPECT_EQ(view->GetScrollInfo(SB_VERT).max, 2 * e->drawHeight);

    view->UpdateWindow();
    EXPECT_TRUE(NearColour(PageCentre(), kRed));
    // Row 1 just inside the page's left edge is red. The columns originX-1 and originX+drawWidth
    // lie one pixel outside either side and must show the white background.
    EXPECT_TRUE(NearColour(session.Pixel(e->originX + 1, 1), kRed));
    EXPECT_EQ(session.Pixel(e->originX - 1, client.Height() / 2), kWhite);
    EXPECT_EQ(session.Pixel(e->originX + e->drawWidth, client.Height() / 2), kWhite);
}

// label names the test instance; name is the file name, relative to the test's home.
struct RejectedName {
    const char* label;
    const char* name;
};

// gtest prints parameter values through PrintTo; quoting makes names with dots or slashes readable
// in failure output.
void PrintTo(const RejectedName& c, std::ostream* out) {
    *out << "{name " << QuotedText(c.name) << "}";
}

class RejectedNameTest : public OpenComicTest, public testing::WithParamInterface<RejectedName> {};

// my.comics is created first so that the "my.comics/book" copy has a folder to land in. Every copy
// holds a valid comic, so only the name can cause the rejection. One kInvalidFile message, no
// archive path and no work folder show that the name is refused before anything is unpacked.
TEST_P(RejectedNameTest, ShowsTheInvalidFileMessageAndNoPage) {
    std::filesystem::create_directories(home / "my.comics");
    std::string archive = RedBlueComic();
    std::string renamed = home / GetParam().name;
    std::filesystem::copy_file(archive, renamed);
    ASSERT_TRUE(session.Start());

    session.app.OpenDocumentFile(renamed);
    EXPECT_EQ(Messages(), std::vector<std::string>{strings::kInvalidFile});
    EXPECT_EQ(session.messages[0].caption, "Panelvue");
    EXPECT_FALSE(session.View()->EngineReady());
    EXPECT_TRUE(session.View()->ArchivePath().empty());
    EXPECT_TRUE(session.app.workFolders.Paths().empty());
}

// The cases show the extension check is case-sensitive, must end the name, and ignores a dot in a
// folder name.
INSTANTIATE_TEST_SUITE_P(Names, RejectedNameTest,
                         testing::Values(RejectedName{"UpperCase", "book.CBZ"},
                                         RejectedName{"Suffix", "book.cbz.bak"},
                                         RejectedName{"NoDot", "book"},
                                         RejectedName{"DotInFolderOnly", "my.comics/book"},
                                         RejectedName{"Text", "notes.txt"}),
                         [](const testing::TestParamInfo<RejectedName>& info) {
                             return info.param.label;
                         });

// A comic named first on the command line starts unpacking before the
// toolkit starts, when it passes the open's own checks; the open then waits
// for that run. Whether it started ahead or not, the user sees the same: the
// same messages, the same pages, one work folder.
struct CommandLineCase {
    // label names the instance; arguments are the command line as given to BeforeToolkit and
    // Start.
    const char* label;
    std::vector<std::string> arguments;  // "{}" stands for the test's folder
    // Whether BeforeToolkit already made a work folder for an unpacking run.
    bool startsAhead;
    bool started;  // what InitInstance answers
    int pages;     // the pages shown
    std::vector<std::string> messages;
};

void PrintTo(const CommandLineCase& c, std::ostream* out) {
    *out << c.label;
}

class BeforeToolkitTest : public OpenComicTest,
                          public testing::WithParamInterface<CommandLineCase> {};

TEST_P(BeforeToolkitTest, StartsUnpackingOnlyWhatTheOpenUnpacksAndOnlyOnce) {
    const CommandLineCase& c = GetParam();
    ScopedCurrentFolder current(home.path());
    RedBlueComic();
    std::filesystem::copy_file(home / "book.cbz", home / "book.CBZ");
    std::filesystem::create_directories(home / "folder.cbz");
    // Replaces each "{}" with the home path, both in the arguments and in the expected messages.
    auto inFolder = [&](std::string text) {
        for (size_t at; (at = text.find("{}")) != std::string::npos;)
            text.replace(at, 2, home.path());
        return text;
    };
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments) arguments.push_back(inFolder(argument));
    std::vector<std::string> messages;
    for (const std::string& message : c.messages) messages.push_back(inFolder(message));

    session.BeforeToolkit(arguments);
    // When it starts ahead, a work folder already exists before Start runs.
    EXPECT_EQ(session.app.workFolders.Paths().size(), c.startsAhead ? 1u : 0u);

    EXPECT_EQ(session.Start(arguments), c.started);
    EXPECT_EQ(Messages(), messages);
    if (c.pages > 0) {
        ASSERT_TRUE(session.View()->EngineReady());
        EXPECT_EQ(session.View()->Pages().size(), static_cast<size_t>(c.pages));
    }
    // Taken over by the open, not started a second time.
    EXPECT_EQ(session.app.workFolders.Paths().size(), c.pages > 0 ? 1u : 0u);
}

// AfterAnOption does not start ahead, since the comic is not the first argument, yet the open
// still shows both pages. Missing and Folder make Start return false, with a message that names
// the full path.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, BeforeToolkitTest,
    testing::Values(
        CommandLineCase{"Comic", {"{}/book.cbz"}, true, true, 2, {}},
        CommandLineCase{"RelativeName", {"book.cbz"}, true, true, 2, {}},
        CommandLineCase{"Quoted", {"\"{}/book.cbz\""}, true, true, 2, {}},
        CommandLineCase{
            "UpperCaseExtension", {"book.CBZ"}, false, true, 0, {strings::kInvalidFile}},
        CommandLineCase{"Missing",
                        {"missing.cbz"},
                        false,
                        false,
                        0,
                        {"Cannot open the file \"{}/missing.cbz\"."}},
        CommandLineCase{
            "Folder", {"folder.cbz"}, false, false, 0, {"Cannot open the file \"{}/folder.cbz\"."}},
        CommandLineCase{"AfterAnOption", {"-x", "book.cbz"}, false, true, 2, {}}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.label; });

// The name is exactly ".cbz": nothing before the extension, and it still opens without a message.
TEST_F(OpenComicTest, ANameThatIsOnlyTheExtensionIsAComic) {
    std::string archive = RedBlueComic(".cbz");
    ASSERT_TRUE(session.Start({archive}));
    EXPECT_TRUE(session.messages.empty());
    EXPECT_TRUE(session.View()->EngineReady());
}

// Unlike a rejected name, each archive here gets as far as recording its path and unpacking. Each
// yields one message with the stop icon and no pages.
TEST_F(OpenComicTest, ArchivesWithoutJpegPagesReportAnImproperArgument) {
    // Only PNG pages.
    TempFolder pngs;
    QImage picture(40, 60, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(pngs / "01.png")));
    std::string onlyPng = PackZip(home / "png.cbz", pngs.path());
    // Not an archive at all.
    std::string damaged = home / "damaged.cbz";
    // The first four bytes are the ZIP local-header signature; plain text follows, so no entry can
    // be read.
    WriteFileBytes(damaged, "PK\x03\x04 this is not a zip archive");
    // An archive that is empty.
    std::string empty = home / "empty.cbz";
    // The 4-byte signature plus 18 zero bytes make 22 bytes, the size of a ZIP
    // end-of-central-directory record that declares no entries. The zeros are built with
    // std::string(18, '\0') because a string literal would stop at its first NUL.
    WriteFileBytes(empty, std::string("PK\x05\x06", 4) + std::string(18, '\0'));

    ASSERT_TRUE(session.Start());
    for (const std::string& archive : {onlyPng, damaged, empty}) {
        SCOPED_TRACE(archive);
        session.messages.clear();
        session.app.OpenDocumentFile(archive);
        ASSERT_EQ(session.messages.size(), 1u);
        EXPECT_EQ(session.messages[0].text, "Encountered an improper argument.");
        EXPECT_EQ(session.messages[0].type & MB_ICONMASK, MB_ICONSTOP);
        CPanelvueView* view = session.View();
        EXPECT_EQ(view->ArchivePath(), archive);
        EXPECT_TRUE(view->Pages().empty());
        EXPECT_FALSE(view->EngineReady());
    }
    // Each was unpacked into a work folder of its own, remembered for the close.
    EXPECT_EQ(session.app.workFolders.Paths().size(), 3u);
}

TEST_F(OpenComicTest, AnUndecodablePageLeavesTheAreaBlankWithoutAMessage) {
    // Page 0 is 14 bytes: 4 JPEG marker bytes and the 10 characters of " truncated". Page 1 is a
    // valid red page.
    std::string archive = WriteComic(home / "broken.cbz", 2, [](int index) {
        return index == 0 ? std::string("\xFF\xD8\xFF\xE0 truncated", 14)
                          : SolidJpeg(600, 900, 0xFF0000);
    });

    ASSERT_TRUE(session.Start({archive}));
    EXPECT_TRUE(session.messages.empty());
    CPanelvueView* view = session.View();
    ASSERT_TRUE(view->EngineReady());
    // A first page width of 0 marks a page that could not be decoded; it draws as white, and no
    // message appears.
    EXPECT_EQ(view->Engine()->firstPageWidth, 0);
    view->UpdateWindow();
    EXPECT_EQ(PageCentre(), kWhite);
}

// The same path, plain and quoted, is opened twice more. One work folder and the same engine
// pointer show that neither call re-opens the comic.
TEST_F(OpenComicTest, OpeningTheOpenComicAgainDoesNothing) {
    std::string archive = RedBlueComic();
    ASSERT_TRUE(session.Start({archive}));
    mvImage* engine = session.View()->Engine();
    session.app.OpenDocumentFile(archive);
    session.app.OpenDocumentFile("\"" + archive + "\"");
    EXPECT_EQ(session.app.workFolders.Paths().size(), 1u);
    EXPECT_EQ(session.View()->Engine(), engine);
    EXPECT_TRUE(session.messages.empty());
}

// The name holds a quote, $(...), backticks, double quotes, a semicolon, a newline and non-ASCII
// text. With the current folder set to home, any touch that ran would leave pwned or pwned2 there.
TEST_F(OpenComicTest, AHostileArchiveNameOpensRunningNothing) {
    std::string name = "it's $(touch pwned) `touch pwned2` \"q\" ; \n Ünï 日本.cbz";
    std::string archive = RedBlueComic(name);
    ScopedCurrentFolder current(home.path());
    ASSERT_TRUE(session.Start({archive})) << (Messages().empty() ? "" : Messages()[0]);
    EXPECT_TRUE(session.messages.empty());
    EXPECT_EQ(session.View()->Pages().size(), 2u);
    EXPECT_EQ(session.Title(), name + " - Panelvue");
    EXPECT_FALSE(std::filesystem::exists(home / "pwned"));
    EXPECT_FALSE(std::filesystem::exists(home / "pwned2"));
}

// Start returns false; the one message names the file, and nothing was unpacked.
TEST_F(OpenComicTest, AMissingFileOnTheCommandLineEndsTheProgram) {
    EXPECT_FALSE(session.Start({home / "missing.cbz"}));
    ASSERT_EQ(session.messages.size(), 1u);
    EXPECT_NE(session.messages[0].text.find("missing.cbz"), std::string::npos);
    EXPECT_TRUE(session.app.workFolders.Paths().empty());
}

// The engine object exists but is not ready, so the view shows no scroll bar and a white
// background.
TEST_F(OpenComicTest, NoArgumentShowsAnEmptyWindow) {
    ASSERT_TRUE(session.Start());
    ASSERT_NE(session.Frame(), nullptr);
    CPanelvueView* view = session.View();
    ASSERT_NE(view->Engine(), nullptr);
    EXPECT_FALSE(view->EngineReady());
    EXPECT_FALSE(view->IsScrollBarShown(SB_VERT));
    view->UpdateWindow();
    EXPECT_EQ(session.Pixel(10, 10), kWhite);
    EXPECT_TRUE(session.messages.empty());
}

TEST_F(OpenComicTest, DroppedArchivesOpenInTurnAndTheLastStays) {
    std::string red = WriteComic(home / "red.cbz", {{400, 600, 0xFF0000}});
    std::string blue = WriteComic(home / "blue.cbz", {{400, 600, 0x0000FF}});
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(session.Frame()->AcceptsDroppedFiles());
    // Two comics are dropped; ProcessEvents lets their opens run. Each open gets its own work
    // folder, and the last one dropped stays shown.
    session.Frame()->OnDropFiles({red, blue});
    session.ProcessEvents();
    EXPECT_EQ(session.app.workFolders.Paths().size(), 2u);
    EXPECT_EQ(session.View()->ArchivePath(), blue);
    EXPECT_EQ(session.Title(), "blue.cbz - Panelvue");
    session.View()->UpdateWindow();
    EXPECT_TRUE(NearColour(PageCentre(), kBlue));
}

// The text file is refused, the open comic is dropped too, and the view draws white.
TEST_F(OpenComicTest, DroppingATextFileTakesThePageAway) {
    std::string archive = RedBlueComic();
    std::string notes = home / "notes.txt";
    WriteFileBytes(notes, "not a comic");
    ASSERT_TRUE(session.Start({archive}));
    session.Frame()->OnDropFiles({notes});
    EXPECT_EQ(Messages(), std::vector<std::string>{strings::kInvalidFile});
    EXPECT_FALSE(session.View()->EngineReady());
    session.View()->UpdateWindow();
    EXPECT_EQ(session.Pixel(session.View()->GetClientRect().Width() / 2, 10), kWhite);
}

TEST_F(OpenComicTest, TheOpenCommandAsksForOneComicFile) {
    std::string archive = RedBlueComic();
    std::vector<FileDialogRequest> requests;
    std::optional<std::string> answer;
    // The sink captures requests and answer by reference, so setting answer between the two calls
    // changes what the dialog returns. It is cleared before those locals go out of scope.
    SetFileDialogSink([&](const FileDialogRequest& request) {
        requests.push_back(request);
        return answer;
    });
    ASSERT_TRUE(session.Start());

    // The first call gets nullopt, as a cancelled dialog would, and loads nothing.
    session.app.OnFileOpen();  // cancelled
    EXPECT_FALSE(session.View()->EngineReady());
    answer = archive;
    session.app.OnFileOpen();
    SetFileDialogSink(nullptr);

    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].purpose, FileDialogRequest::Open);
    EXPECT_EQ(requests[0].title, "Open");
    EXPECT_EQ(requests[0].filterName, "Comic Files (*.cbz)");
    EXPECT_EQ(requests[0].pattern, "*.cbz");
    EXPECT_TRUE(session.View()->EngineReady());
    EXPECT_EQ(session.View()->ArchivePath(), archive);
}

// Two opens leave two work folders. After Close and the queued events, the frame is gone and so
// are both folders.
TEST_F(OpenComicTest, ClosingTheWindowDeletesEveryWorkFolder) {
    std::string first = RedBlueComic("first.cbz");
    std::string second = RedBlueComic("second.cbz");
    ASSERT_TRUE(session.Start({first}));
    session.app.OpenDocumentFile(second);
    std::vector<std::string> work = session.app.workFolders.Paths();
    ASSERT_EQ(work.size(), 2u);
    for (const std::string& path : work) EXPECT_TRUE(std::filesystem::is_directory(path));

    session.Frame()->Close();
    session.ProcessEvents();
    EXPECT_EQ(session.Frame(), nullptr);
    for (const std::string& path : work) EXPECT_FALSE(std::filesystem::exists(path)) << path;
    // The scripts that ran the extractor are gone too.
    std::filesystem::path tindlework = std::filesystem::path(work[0]).parent_path();
    // rfind with position 0 is a prefix test: no file left beside the work folders may begin with
    // "tindlerun".
    for (const auto& entry : std::filesystem::directory_iterator(tindlework))
        EXPECT_EQ(entry.path().filename().string().rfind("tindlerun", 0), std::string::npos);
}

}  // namespace
