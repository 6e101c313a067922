/*
 * Checks NaturalLess as a strict ordering on chosen pairs and as a sort comparator. Each pair must
 * compare true one way and false the other way, and a name must never be less than itself. That
 * covers asymmetry and irreflexivity, which std::sort relies on. A second test sorts a shuffled
 * list back into reading order several times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "support/QuotedText.h"
#include "unpack/NaturalOrder.h"

namespace {

// The name is the test's label; the test expects before to sort ahead of after.
struct OrderedPair {
    const char* name;
    std::string before;
    std::string after;
};

void PrintTo(const OrderedPair& pair, std::ostream* out) {
    *out << "{before " << QuotedText(pair.before) << ", after " << QuotedText(pair.after) << "}";
}

class NaturalOrderTest : public ::testing::TestWithParam<OrderedPair> {};

TEST_P(NaturalOrderTest, OrdersThePairOneWayOnly) {
    const OrderedPair& pair = GetParam();
    EXPECT_TRUE(NaturalLess(pair.before, pair.after));
    EXPECT_FALSE(NaturalLess(pair.after, pair.before));
    // Irreflexive: equal names are never less, else sorting could misbehave.
    EXPECT_FALSE(NaturalLess(pair.before, pair.before));
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, NaturalOrderTest,
    ::testing::Values(
        // Digit runs compare as numbers, whatever their length.
        OrderedPair{"Page2Before10", "page2.jpg", "page10.jpg"},
        OrderedPair{"Page09Before10", "page09.jpg", "page10.jpg"},
        OrderedPair{"NumbersBeyond64Bits", "x99999999999999999999999", "x100000000000000000000000"},
        OrderedPair{"DigitBeforeLetter", "1", "a"},
        OrderedPair{"SameNumberThenLetters", "file1a", "file1b"},
        OrderedPair{"Page9Before10InAFolder", "vol1/page9", "vol1/page10"},
        // Letter case does not count...
        OrderedPair{"LowerABeforeUpperB", "a.jpg", "B.jpg"},
        OrderedPair{"UpperPage2BeforeLowerPage10", "Page2.jpg", "page10.jpg"},
        OrderedPair{"LowerPage10BeforeUpperPage11", "page10", "PAGE11"},
        // ...and names equal apart from case or leading zeros still get one
        // fixed order, from their bytes.
        OrderedPair{"UpperABeforeLowerA", "A.jpg", "a.jpg"},
        OrderedPair{"Page01BeforePage1", "page01", "page1"},
        // A shorter name comes first; punctuation before digits before letters.
        OrderedPair{"EmptyBeforeLetter", "", "a"}, OrderedPair{"ShorterFirst", "ab", "abc"},
        OrderedPair{"DotBeforeDigit", "page.jpg", "page1.jpg"},
        OrderedPair{"SpaceBeforeDigit", "page 1", "page1"},
        OrderedPair{"UnderscoreBeforeLetter", "page_1", "pageA"},
        // Bytes beyond ASCII come after the ASCII letters.
        OrderedPair{"Utf8AfterAsciiLetter", "z.jpg", "\xc3\xa9.jpg"},
        OrderedPair{"ByteFFAfterAsciiLetter", "z", "\xff"}),
    [](const ::testing::TestParamInfo<OrderedPair>& info) { return info.param.name; });

// Mixed case and unpadded numbers check that the whole comparison works as a sort predicate and
// not only on single pairs.
TEST(NaturalOrderSortTest, SortsAShuffledListIntoReadingOrder) {
    const std::vector<std::string> expected = {"Cover.jpg",  "page1.jpg",  "Page2.jpg",
                                               "page3.jpg",  "page10.jpg", "PAGE11.jpg",
                                               "page20.jpg", "page100.jpg"};
    std::vector<std::string> names = expected;
    // A fixed seed makes each shuffle the same on every run, so a failure can be reproduced.
    std::mt19937 random(7);
    // Five rounds give five different starting orders to the same sort.
    for (int round = 0; round < 5; ++round) {
        std::shuffle(names.begin(), names.end(), random);
        std::sort(names.begin(), names.end(),
                  [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
        EXPECT_EQ(names, expected);
    }
}

}  // namespace
