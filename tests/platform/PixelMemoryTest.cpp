// Page-sized pictures come from blocks kept for the next picture: a block is
// handed out again only once no picture uses it, and small pictures and
// oversized blocks are not tied up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <fstream>

#include "graphics/PixelMemory.h"

namespace {

constexpr int kPageWidth = 1800;
constexpr int kPageHeight = 2700;

const uchar* Pixels(const QImage& image) {
    return image.constBits();
}

// This process's resident memory, from the kernel's count of its pages.
int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

TEST(PixelMemoryTest, APageGivesItsMemoryToTheNextPageOfItsSize) {
    const uchar* first = nullptr;
    {
        QImage page = NewPixelImage(kPageWidth, kPageHeight, QImage::Format_RGB32);
        ASSERT_FALSE(page.isNull());
        first = Pixels(page);
    }
    QImage next = NewPixelImage(kPageWidth, kPageHeight - 10, QImage::Format_RGB32);
    EXPECT_EQ(Pixels(next), first);
}

// The toolkit shares pixels between copies: the block must stay the copy's
// until the last one is gone, or the next page would be decoded into it.
TEST(PixelMemoryTest, ABlockIsNotHandedOutWhileACopyStillShowsIt) {
    QImage copy;
    {
        QImage page = NewPixelImage(kPageWidth, kPageHeight, QImage::Format_RGB32);
        page.fill(0xFF112233);
        copy = page;
    }
    QImage next = NewPixelImage(kPageWidth, kPageHeight, QImage::Format_RGB32);
    ASSERT_FALSE(next.isNull());
    EXPECT_NE(Pixels(next), Pixels(copy));
    next.fill(0xFF445566);
    EXPECT_EQ(copy.pixel(kPageWidth - 1, kPageHeight - 1), 0xFF112233u);
}

TEST(PixelMemoryTest, PicturesAreWritableAndLaidOutAsTheToolkitsOwn) {
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888}) {
        QImage page = NewPixelImage(1001, 1003, format);
        const QImage plain(1001, 1003, format);
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(page.format(), format);
        EXPECT_EQ(page.bytesPerLine(), plain.bytesPerLine());
        QPainter painter(&page);
        painter.fillRect(page.rect(), Qt::red);
        painter.end();
        EXPECT_EQ(page.pixel(1000, 1002), QColor(Qt::red).rgb());
    }
}

TEST(PixelMemoryTest, SmallPicturesAndNonsenseSizes) {
    EXPECT_FALSE(NewPixelImage(64, 64, QImage::Format_RGB32).isNull());
    EXPECT_TRUE(NewPixelImage(0, 10, QImage::Format_RGB32).isNull());
    EXPECT_TRUE(NewPixelImage(10, -1, QImage::Format_RGB32).isNull());
    EXPECT_TRUE(NewPixelImage(10, 10, QImage::Format_Invalid).isNull());
}

// A page's block is not taken by a picture of less than half its size, so a
// thumbnail or a fitted copy does not leave the next page to fresh memory.
TEST(PixelMemoryTest, ASmallerPictureDoesNotTakeAPagesBlock) {
    const uchar* pageBlock = nullptr;
    {
        QImage page = NewPixelImage(kPageWidth, kPageHeight, QImage::Format_RGB32);
        pageBlock = Pixels(page);
    }
    QImage copy = NewPixelImage(600, 900, QImage::Format_RGB32);
    EXPECT_NE(Pixels(copy), pageBlock);
    QImage page = NewPixelImage(kPageWidth, kPageHeight, QImage::Format_RGB32);
    EXPECT_EQ(Pixels(page), pageBlock);
}

// A surface is made again only when the window changes size: its memory is
// not kept once it is gone, while a page's is kept for the next page.
TEST(PixelMemoryTest, OnlyPicturesMadeOftenKeepTheirMemory) {
    constexpr int kSide = 4096;  // 64 MiB of pixels
    constexpr int64_t kBytes = int64_t{kSide} * kSide * 4;
    for (PixelReuse reuse : {PixelReuse::None, PixelReuse::ByTheNextPicture}) {
        const int64_t before = ResidentBytes();
        {
            QImage picture = NewPixelImage(kSide, kSide, QImage::Format_RGB32, reuse);
            ASSERT_FALSE(picture.isNull());
            picture.fill(Qt::white);
            EXPECT_GT(ResidentBytes() - before, kBytes * 9 / 10);
        }
        const int64_t left = ResidentBytes() - before;
        if (reuse == PixelReuse::None)
            EXPECT_LT(left, kBytes / 10);
        else
            EXPECT_GT(left, kBytes * 9 / 10);
    }
}

}  // namespace
