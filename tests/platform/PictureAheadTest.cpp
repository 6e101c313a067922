// A page decoded ahead, on another thread, is taken by the Image of its file
// instead of being decoded again; a file changed since, or another file's
// picture decoded meanwhile, means it is not.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <filesystem>
#include <thread>

#include "graphics/Image.h"
#include "graphics/ImagePicture.h"
#include "support/JpegFile.h"
#include "support/TempFolder.h"

namespace {

QRgb CentreOf(Image& image) {
    return image.picture().pixels.pixel(image.Width() / 2, image.Height() / 2);
}

class PictureAheadTest : public testing::Test {
  protected:
    PictureAheadTest() {
        WriteJpeg(red, 60, 90, 0xFF0000);
        WriteJpeg(blue, 80, 40, 0x0000FF);
    }

    TempFolder folder;
    std::string red = folder / "red.jpg";
    std::string blue = folder / "blue.jpg";
};

TEST_F(PictureAheadTest, TheImageOfTheFileTakesThePictureDecodedOnAnotherThread) {
    std::thread([&] { Image::DecodeAhead(red); }).join();
    const int64_t decodes = Image::DecodeCount();
    // A file that is no picture (the archive's own probe) leaves it kept.
    Image probe(folder / "missing.cbz");
    Image page(red);
    EXPECT_EQ(Image::DecodeCount(), decodes);
    ASSERT_TRUE(page.HasPicture());
    EXPECT_EQ(page.Width(), 60);
    EXPECT_GT(qRed(CentreOf(page)), 200);
    // Taken once: the next Image of the file decodes it.
    Image again(red);
    EXPECT_EQ(Image::DecodeCount(), decodes + 1);
}

TEST_F(PictureAheadTest, AFileChangedSinceIsDecodedAgain) {
    Image::DecodeAhead(red);
    std::filesystem::remove(red);
    WriteJpeg(red, 70, 70, 0x00FF00);
    const int64_t decodes = Image::DecodeCount();
    Image page(red);
    EXPECT_EQ(Image::DecodeCount(), decodes + 1);
    EXPECT_EQ(page.Width(), 70);
    EXPECT_GT(qGreen(CentreOf(page)), 200);
}

TEST_F(PictureAheadTest, AnotherFilesPictureLetsTheKeptOneGo) {
    Image::DecodeAhead(red);
    Image other(blue);
    ASSERT_TRUE(other.HasPicture());
    const int64_t decodes = Image::DecodeCount();
    Image page(red);
    EXPECT_EQ(Image::DecodeCount(), decodes + 1);
    EXPECT_EQ(page.Width(), 60);
}

// The toolkit's own readers are not run on another thread while it starts:
// a picture that is no JPEG, whatever its name, is left to its Image.
TEST_F(PictureAheadTest, OnlyAJpegIsDecodedAhead) {
    QImage png(30, 20, QImage::Format_RGB32);
    png.fill(QColor(0, 0, 255));
    const std::string path = folder / "page.jpg";
    ASSERT_TRUE(png.save(QString::fromStdString(path), "PNG"));
    const int64_t decodes = Image::DecodeCount();
    Image::DecodeAhead(path);
    EXPECT_EQ(Image::DecodeCount(), decodes);
    Image page(path);
    EXPECT_EQ(Image::DecodeCount(), decodes + 1);
    EXPECT_EQ(page.Width(), 30);
}

}  // namespace
