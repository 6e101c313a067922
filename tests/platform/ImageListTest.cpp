// An image list filled from a resource module's icons: what it takes, in
// which order, and what it refuses.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>

#include "SvgPictures.h"
#include "framework/ImageList.h"
#include "framework/ResourceModule.h"
#include "framework/qt/ImageListImages.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace {

class ImageListTest : public testing::Test {
  protected:
    // Icon 1 is red, icon 2 blue.
    ImageListTest() {
        WriteFileBytes(folder / "red.svg", SolidSquareSvg("#ff0000"));
        WriteFileBytes(folder / "blue.svg", SolidSquareSvg("#0000ff"));
        resources.icons[1] = folder / "red.svg";
        resources.icons[2] = folder / "blue.svg";
    }

    QRgb Colour(const ImageList& list, int index) const {
        QImage picture = list.images().icons.at(index).pixmap(QSize(16, 16)).toImage();
        return picture.pixel(8, 8) & 0xFFFFFF;
    }

    TempFolder folder;
    ResourceModule resources;
};

TEST_F(ImageListTest, IconsAreAppendedInTheOrderAdded) {
    ImageList list;
    ASSERT_TRUE(list.Create(16, 16));
    EXPECT_EQ(list.AddIcon(resources, 2), 0);
    EXPECT_EQ(list.AddIcon(resources, 1), 1);
    EXPECT_EQ(list.AddIcon(resources, 2), 2);
    EXPECT_EQ(list.GetImageCount(), 3);
    EXPECT_EQ(Colour(list, 0), 0x0000FFu);
    EXPECT_EQ(Colour(list, 1), 0xFF0000u);
    EXPECT_EQ(list.images().size, QSize(16, 16));

    // Creating it again starts it over.
    ASSERT_TRUE(list.Create(24, 24));
    EXPECT_EQ(list.GetImageCount(), 0);
    EXPECT_EQ(list.AddIcon(resources, 1), 0);
}

TEST_F(ImageListTest, ASizeWithoutAreaIsRefusedAndAnUncreatedListTakesNothing) {
    ImageList list;
    EXPECT_EQ(list.AddIcon(resources, 1), -1);
    EXPECT_FALSE(list.Create(0, 16));
    EXPECT_FALSE(list.Create(16, -1));
    EXPECT_EQ(list.AddIcon(resources, 1), -1);
    EXPECT_EQ(list.GetImageCount(), 0);
}

struct RefusedIcon {
    const char* name;
    // The file the module names for the icon; null when the module has no icon of that id.
    const char* fileName;
    // What is in that file; null when it does not exist.
    const char* contents;
};

void PrintTo(const RefusedIcon& icon, std::ostream* out) {
    *out << "{file " << (icon.fileName != nullptr ? icon.fileName : "(none)") << ", contents "
         << (icon.contents != nullptr ? "\"" + std::string(icon.contents) + "\"" : "(missing)")
         << "}";
}

class ImageListRefusalTest : public ImageListTest,
                             public testing::WithParamInterface<RefusedIcon> {};

TEST_P(ImageListRefusalTest, AnIconThatDoesNotLoadIsNotAdded) {
    const RefusedIcon& icon = GetParam();
    if (icon.fileName != nullptr) resources.icons[9] = folder / icon.fileName;
    if (icon.contents != nullptr) WriteFileBytes(folder / icon.fileName, icon.contents);
    ImageList list;
    ASSERT_TRUE(list.Create(16, 16));
    ASSERT_EQ(list.AddIcon(resources, 1), 0);
    EXPECT_EQ(list.AddIcon(resources, 9), -1);
    EXPECT_EQ(list.GetImageCount(), 1);
    // The next icon still gets the next index.
    EXPECT_EQ(list.AddIcon(resources, 2), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Icons, ImageListRefusalTest,
    testing::Values(RefusedIcon{"NoSuchId", nullptr, nullptr},
                    RefusedIcon{"MissingFile", "gone.svg", nullptr},
                    RefusedIcon{"EmptyFile", "empty.svg", ""},
                    RefusedIcon{"NotSvg", "text.svg", "a shopping list, not a picture"},
                    RefusedIcon{"BrokenSvg", "broken.svg",
                                "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width="}),
    [](const testing::TestParamInfo<RefusedIcon>& info) { return info.param.name; });

}  // namespace
