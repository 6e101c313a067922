// Values written through a key come back from the file with their type and
// bytes, whatever they hold, and the file reads as a registry export.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/ScratchHome.h"
#include "support/SettingsFile.h"
#include "system/RegistryKey.h"

namespace {

using namespace registry_access;

// The name is empty for the key's own value; the type is a raw type number; the data is the exact
// bytes, possibly none.
struct ValueCase {
    const char* label;
    std::string name;
    uint32_t type;
    std::vector<uint8_t> data;
};

// Failure messages name the case rather than dump its bytes.
void PrintTo(const ValueCase& c, std::ostream* out) {
    *out << c.label;
}

// Byte i is (i*7+3) mod 256, for example 3, 10, 17 and so on. Because 7 is odd, each run of 256
// bytes holds every byte value once, so the 5000-byte case covers all of them.
std::vector<uint8_t> Counting(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return bytes;
}

// home_ precedes settings_ because settings_ is built from it, and members are built in
// declaration order.
class RegistryKeyRoundTripTest : public ::testing::TestWithParam<ValueCase> {
  protected:
    ScratchHome home_{ScratchHome::Folders::LeftToTheProgram};
    SettingsFile settings_{home_};
};

// The value is written through a created key and read through a freshly opened one, so only what
// reached the file can come back. Type, size and bytes are all checked, and nothing must have been
// moved aside as unreadable.
TEST_P(RegistryKeyRoundTripTest, AValueComesBackFromTheFileAsWritten) {
    const ValueCase& value = GetParam();
    auto writer = RegistryKey::Create(RegistryRoot::CurrentUser, kMakerKey, kReadWrite);
    ASSERT_TRUE(writer);
    ASSERT_TRUE(writer->SetValue(value.name, value.type, value.data));

    // A key opened afresh knows only what the file holds.
    auto reader = RegistryKey::Open(RegistryRoot::CurrentUser, kMakerKey, kRead);
    // On failure the file's bytes are printed, so the written text can be inspected.
    ASSERT_TRUE(reader) << settings_.FileBytes();
    std::optional<RegistryValueInfo> info = reader->QueryValueInfo(value.name);
    ASSERT_TRUE(info) << settings_.FileBytes();
    EXPECT_EQ(info->type, value.type);
    // The reported size must equal the data length, which for the empty cases is zero.
    EXPECT_EQ(info->size, value.data.size());
    EXPECT_EQ(reader->QueryValue(value.name), value.data) << settings_.FileBytes();
    EXPECT_TRUE(settings_.AsideFiles().empty());
}

// Literals such as "dessin\xC3\xA9" "e" are split because a \x escape would otherwise swallow the
// following hex letter. The last case holds NULs, so its length of 5 is given explicitly.
// dword_of_two_bytes requires a dword whose data is shorter than four bytes to come back exactly
// as written.
INSTANTIATE_TEST_SUITE_P(
    Values, RegistryKeyRoundTripTest,
    ::testing::Values(ValueCase{"quotes_and_backslashes", "Name \"quoted\" \\ here", kRegString,
                                Bytes("He said \"hi\" in C:\\Comics\\ and left \\\"")},
                      ValueCase{"non_ascii_utf8", "Zo\xC3\xAB", kRegString,
                                Bytes("Bande dessin\xC3\xA9"
                                      "e \xE6\xBC\xAB\xE7\x94\xBB \xF0\x9F\x93\x96")},
                      ValueCase{"empty_text", "Empty", kRegString, {}},
                      ValueCase{"text_with_line_breaks", "Lines", kRegString,
                                Bytes("one\r\ntwo\nthree\t.")},
                      ValueCase{"text_not_utf8", "Latin", kRegString, Bytes("caf\xE9")},
                      ValueCase{"default_value", "", kRegString, Bytes("the key's own")},
                      ValueCase{"dword", "Count", kRegDword, {0x2c, 0x00, 0x00, 0x00}},
                      ValueCase{"dword_all_ones", "Mask", kRegDword, {0xff, 0xff, 0xff, 0xff}},
                      ValueCase{"dword_of_two_bytes", "Short", kRegDword, {0x01, 0x02}},
                      ValueCase{"window_placement", "MAIN_WP", kRegBinary, Counting(44)},
                      ValueCase{"empty_binary", "Nothing", kRegBinary, {}},
                      ValueCase{"long_binary", "Blob", kRegBinary, Counting(5000)},
                      ValueCase{"other_type", "List", 7, Bytes(std::string("a\0b\0\0", 5))}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return info.param.label; });

// A fresh scratch home for each test; settings_ is declared after home_ because it is built from
// it.
class RegistryKeyValuesTest : public ::testing::Test {
  protected:
    ScratchHome home_{ScratchHome::Folders::LeftToTheProgram};
    SettingsFile settings_{home_};
};

// The exact text expected: the header, each key's section followed by a blank line, values in the
// order first set, a replaced value kept in its original place, and hex lists wrapped with a
// trailing backslash and a two-space indent.
TEST_F(RegistryKeyValuesTest, TheFileIsARegistryExportOfKeysAndValuesInTheirOrder) {
    auto maker = RegistryKey::Create(RegistryRoot::CurrentUser, kMakerKey, kReadWrite);
    ASSERT_TRUE(maker);
    // The placement is 0x2c followed by 1 through 43, so it ends at 2b; the first line holds 21
    // bytes (2c through 14) and the continuation the other 23.
    std::vector<uint8_t> placement(44);
    placement[0] = 0x2c;
    for (size_t i = 1; i < placement.size(); ++i) placement[i] = static_cast<uint8_t>(i);
    // This value is set first with a single byte, so the later replacement shows it keeping its
    // first position.
    ASSERT_TRUE(maker->SetValue("MAIN_WP", kRegBinary, {0xff}));
    ASSERT_TRUE(maker->SetValue("Count", kRegDword, {0x2c, 0, 0, 0}));
    ASSERT_TRUE(maker->SetValue("Name", kRegString, Bytes("a \"b\" \\ c")));
    // Setting a value again replaces it in its place.
    ASSERT_TRUE(maker->SetValue("MAIN_WP", kRegBinary, placement));
    // Creating a subkey appends its own section, empty, after the maker's.
    ASSERT_TRUE(RegistryKey::Create(RegistryRoot::CurrentUser, "Software\\Marrowdale\\Panelvue",
                                    kReadWrite));

    // Count 44 is written as dword:0000002c, eight lowercase digits; the quotes and backslashes in
    // Name come out escaped.
    EXPECT_EQ(settings_.FileBytes(),
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Marrowdale]\n"
              "\"MAIN_WP\"=hex:2c,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,\\\n"
              "  15,16,17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,2b\n"
              "\"Count\"=dword:0000002c\n"
              "\"Name\"=\"a \\\"b\\\" \\\\ c\"\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Marrowdale\\Panelvue]\n"
              "\n");
}

// Value names and key paths match in any case. A second set under a differently cased name
// replaces both the type and the bytes, yet the file keeps the first spelling of the name and of
// the key.
TEST_F(RegistryKeyValuesTest, NamesAndKeyPathsMatchWhateverTheirCaseAndKeepTheirFirstSpelling) {
    auto writer = RegistryKey::Create(RegistryRoot::CurrentUser, "Software\\Marrowdale\\Panelvue",
                                      kReadWrite);
    ASSERT_TRUE(writer);
    ASSERT_TRUE(writer->SetValue("Main_Wp", kRegDword, {1, 0, 0, 0}));
    // This changes the value's type from dword to binary under the same name.
    ASSERT_TRUE(writer->SetValue("MAIN_WP", kRegBinary, {2}));

    auto reader =
        RegistryKey::Open(RegistryRoot::CurrentUser, "SOFTWARE\\Marrowdale\\PANELVUE", kRead);
    ASSERT_TRUE(reader);
    std::optional<RegistryValueInfo> info = reader->QueryValueInfo("main_wp");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->type, kRegBinary);
    EXPECT_EQ(reader->QueryValue("mAIN_wP"), std::vector<uint8_t>{2});
    // The new bytes sit under the old spelling, and the new spelling appears nowhere in the file.
    EXPECT_NE(settings_.FileBytes().find("\"Main_Wp\"=hex:02\n"), std::string::npos);
    EXPECT_EQ(settings_.FileBytes().find("MAIN_WP"), std::string::npos);
    EXPECT_EQ(settings_.FileBytes().find("PANELVUE"), std::string::npos);
}

// A handle keeps no copy of the values: each query reads what another handle has written since.
TEST_F(RegistryKeyValuesTest, EveryQueryReadsWhatAnotherHandleWroteSince) {
    auto reader = RegistryKey::Create(RegistryRoot::CurrentUser, kMakerKey, kReadWrite);
    auto writer = RegistryKey::Open(RegistryRoot::CurrentUser, kMakerKey, kReadWrite);
    ASSERT_TRUE(reader && writer);
    EXPECT_FALSE(reader->QueryValueInfo("Count"));
    // Writing 1 and then 2 shows that the second query sees the newer write, not a value held over
    // from the first.
    for (uint8_t count : {1, 2}) {
        ASSERT_TRUE(writer->SetValue("Count", kRegDword, {count, 0, 0, 0}));
        EXPECT_EQ(reader->QueryValue("Count"), (std::vector<uint8_t>{count, 0, 0, 0}));
    }
}

// A handle opened only to set values cannot query them, and one opened only to read cannot set
// them. A refused set leaves the file unchanged, and a write made later through the set-only
// handle is still seen by the read-only one.
TEST_F(RegistryKeyValuesTest, AHandleDoesOnlyWhatItWasOpenedFor) {
    auto owner = RegistryKey::Create(RegistryRoot::CurrentUser, kMakerKey, kReadWrite);
    ASSERT_TRUE(owner);
    ASSERT_TRUE(owner->SetValue("Count", kRegDword, {5, 0, 0, 0}));
    const std::string before = settings_.FileBytes();

    auto setOnly = RegistryKey::Open(RegistryRoot::CurrentUser, kMakerKey, kSetValue);
    ASSERT_TRUE(setOnly);
    EXPECT_FALSE(setOnly->QueryValueInfo("Count"));
    EXPECT_FALSE(setOnly->QueryValue("Count"));

    auto readOnly = RegistryKey::Open(RegistryRoot::CurrentUser, kMakerKey, kRead);
    ASSERT_TRUE(readOnly);
    EXPECT_FALSE(readOnly->SetValue("Count", kRegDword, {6, 0, 0, 0}));
    EXPECT_EQ(settings_.FileBytes(), before);
    EXPECT_TRUE(setOnly->SetValue("Count", kRegDword, {7, 0, 0, 0}));
    EXPECT_EQ(readOnly->QueryValue("Count"), (std::vector<uint8_t>{7, 0, 0, 0}));
}

// A name with a line break, or data of 1048577 bytes, is refused without changing the file;
// exactly 1 << 20 = 1048576 bytes is accepted, so the limit includes that size.
TEST_F(RegistryKeyValuesTest, AValueTheFileCouldNotHoldIsRefusedLeavingAllAsItWas) {
    auto key = RegistryKey::Create(RegistryRoot::CurrentUser, kMakerKey, kReadWrite);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->SetValue("Kept", kRegString, Bytes("yes")));
    const std::string before = settings_.FileBytes();

    EXPECT_FALSE(key->SetValue("Two\nLines", kRegString, Bytes("x")));
    EXPECT_FALSE(key->SetValue("Huge", kRegBinary, std::vector<uint8_t>((1 << 20) + 1, 0xab)));
    EXPECT_EQ(settings_.FileBytes(), before);
    // The largest value the file holds still goes in and comes back.
    std::vector<uint8_t> largest((1 << 20), 0xcd);
    ASSERT_TRUE(key->SetValue("Large", kRegBinary, largest));
    auto reader = RegistryKey::Open(RegistryRoot::CurrentUser, kMakerKey, kRead);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->QueryValue("Large"), largest);
}

}  // namespace
