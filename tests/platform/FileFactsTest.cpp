// What the properties window tells about a file, read from the file itself.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "framework/FileProperties.h"
#include "support/FileBytes.h"
#include "support/JpegFile.h"
#include "support/TempFolder.h"

namespace {

TEST(FileFactsTest, APageGivesItsNameFolderSizeTimePixelsAndResolution) {
    TempFolder folder;
    std::string page = folder / "page 7.jpg";
    // 118 dots per cm is 299.72 dots per inch.
    WriteJpeg(page, 320, 200, 0x336699, 118, 118, 2);
    // The file's time is read back from the file system after writing, so the check does not
    // depend on how long the write took.
    struct stat info {};
    ASSERT_EQ(stat(page.c_str(), &info), 0);

    FileFacts facts = ReadFileFacts(page);
    EXPECT_TRUE(facts.exists);
    EXPECT_EQ(facts.name, "page 7.jpg");
    EXPECT_EQ(facts.folder, folder.path());
    // The size is compared with the file system's size, because the test does not fix how many
    // bytes the JPEG writer produces.
    EXPECT_EQ(facts.sizeBytes, static_cast<int64_t>(std::filesystem::file_size(page)));
    EXPECT_EQ(facts.modifiedSeconds, info.st_mtime);
    EXPECT_EQ(facts.width, 320);
    EXPECT_EQ(facts.height, 200);
    EXPECT_NEAR(facts.horizontalDpi, 299.72, 0.01);
    EXPECT_NEAR(facts.verticalDpi, 299.72, 0.01);
}

TEST(FileFactsTest, AFileThatIsNoPictureOrIsGoneSaysSo) {
    TempFolder folder;
    std::string text = folder / "notes.jpg";
    WriteFileBytes(text, "words, not pixels");
    FileFacts notes = ReadFileFacts(text);
    EXPECT_TRUE(notes.exists);
    // "words, not pixels" is 17 bytes: a file named .jpg but holding no picture still exists and
    // has a size, and its width and height stay 0.
    EXPECT_EQ(notes.sizeBytes, 17);
    EXPECT_EQ(notes.width, 0);
    EXPECT_EQ(notes.height, 0);

    // A path that does not exist still gives the name and folder taken from the path itself.
    FileFacts gone = ReadFileFacts(folder / "gone.jpg");
    EXPECT_FALSE(gone.exists);
    EXPECT_EQ(gone.name, "gone.jpg");
    EXPECT_EQ(gone.folder, folder.path());
}

}  // namespace
