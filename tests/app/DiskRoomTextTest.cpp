// The sizes in the message for a comic that does not fit on the disk: what
// is needed is never understated and what is free never overstated, so the
// two figures never read as if the comic fitted.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "view/DiskRoomText.h"

namespace {

struct RoomCase {
    DiskRoom room;
    const char* sizes;  // the message's last sentence
};

void PrintTo(const RoomCase& c, std::ostream* out) {
    *out << c.room.neededBytes << " needed, " << c.room.freeBytes << " free";
}

class DiskRoomTextTest : public ::testing::TestWithParam<RoomCase> {};

TEST_P(DiskRoomTextTest, RoundsWhatIsNeededUpAndWhatIsFreeDown) {
    EXPECT_EQ(
        NotEnoughDiskSpaceText(GetParam().room),
        std::string("There is not enough free disk space to open this comic. ") + GetParam().sizes);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, DiskRoomTextTest,
    ::testing::Values(RoomCase{{343000000, 120000000}, "It needs 343 MB; 120 MB are free."},
                      // Half a megabyte apart: rounding both the same way
                      // would show 121 and 121, or 120 and 120.
                      RoomCase{{120700000, 120200000}, "It needs 121 MB; 120 MB are free."},
                      RoomCase{{1, 0}, "It needs 1 MB; 0 MB are free."},
                      // A disk of many terabytes.
                      RoomCase{{40000000000001, 39999999999999},
                               "It needs 40000001 MB; 39999999 MB are free."}));

}  // namespace
