// Settings files as a person may write them by hand are read; files that are
// not settings files are moved aside whole and never written over.
#include <gtest/gtest.h>
#include <time.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/ScratchHome.h"
#include "support/SettingsFile.h"
#include "system/RegistryKey.h"

namespace {

using namespace registry_access;

// The header a version 5.00 export opens with, blank line included; the unreadable cases show that
// a version 4.00 header is refused, while the hand-written cases show that REGEDIT4 is read.
const std::string kHeader = "Windows Registry Editor Version 5.00\n\n";
// The section the hand-written cases expect values under kMakerKey to come from.
const std::string kSection = "[HKEY_CURRENT_USER\\Software\\Marrowdale]\n";

// A file holding the maker's key with `lines` in it.
std::string MakerFile(const std::string& lines) {
    // The lines are appended as they stand, so each must carry its own newline; an empty string
    // gives a file holding the key and no values.
    return kHeader + kSection + lines;
}

// The key is a path below the current user as Open takes it; the name is empty for the key's own
// value; the data is the exact bytes QueryValue must return.
struct ExpectedValue {
    std::string key;
    std::string name;
    uint32_t type;
    std::vector<uint8_t> data;
};

// The label names the generated test and its failure messages; the text goes to disk byte for
// byte; the values listed are the ones checked, not necessarily all the file holds.
struct HandWrittenCase {
    const char* label;
    std::string text;
    std::vector<ExpectedValue> values;
};

// Failure messages name the case rather than dump its bytes.
void PrintTo(const HandWrittenCase& c, std::ostream* out) {
    *out << c.label;
}

// home_ is declared before settings_ because members are built in declaration order, and settings_
// is built from home_.
class HandWrittenFileTest : public ::testing::TestWithParam<HandWrittenCase> {
  protected:
    // Each key is opened afresh for reading, so the values come from the file; an ASSERT failing
    // here returns only from this helper, and the test body carries on.
    void ExpectValues() {
        for (const ExpectedValue& expected : GetParam().values) {
            SCOPED_TRACE(expected.key + " / " + expected.name);
            auto key = RegistryKey::Open(RegistryRoot::CurrentUser, expected.key, kRead);
            ASSERT_TRUE(key);
            std::optional<RegistryValueInfo> info = key->QueryValueInfo(expected.name);
            ASSERT_TRUE(info);
            // The type is checked apart from the bytes, so a value read back as the wrong type
            // fails even when its bytes match.
            EXPECT_EQ(info->type, expected.type);
            EXPECT_EQ(key->QueryValue(expected.name), expected.data);
        }
    }

    ScratchHome home_{ScratchHome::Folders::LeftToTheProgram};
    SettingsFile settings_{home_};
};

// Reading must leave the file byte for byte as written. After one write the file differs, yet
// every hand-written value still reads back, so a write carries over what was parsed rather than
// only the value it sets.
TEST_P(HandWrittenFileTest, IsReadAsWrittenAndKeepsItsValuesThroughAWrite) {
    settings_.WriteFile(GetParam().text);
    ExpectValues();
    EXPECT_EQ(settings_.FileBytes(), GetParam().text);
    EXPECT_TRUE(settings_.AsideFiles().empty());

    auto key = RegistryKey::Open(RegistryRoot::CurrentUser, kMakerKey, kReadWrite);
    ASSERT_TRUE(key);
    // No case uses the name "Added", so this write adds a value and replaces nothing the case
    // expects.
    ASSERT_TRUE(key->SetValue("Added", kRegDword, {1, 0, 0, 0}));
    // This proves the write reached the file, so the second ExpectValues reads rewritten text
    // rather than the hand-written one.
    EXPECT_NE(settings_.FileBytes(), GetParam().text);
    ExpectValues();
    EXPECT_TRUE(settings_.AsideFiles().empty());
}

// The last argument turns labels into test names, and gtest needs these to be unique and made only
// of letters, digits and underscores. Worked readings: DWORD:0000002C and dword:2c both give bytes
// 2c,00,00,00. The wrapped list reads as five bytes despite its spaces and continuations. In the
// repeated case, Size and SIZE are one value in one key, so it holds 2 and is found as "size".
// "Zo" and "e" style splits are not needed here, but the order-mark case keeps its bytes intact.
INSTANTIATE_TEST_SUITE_P(
    Files, HandWrittenFileTest,
    ::testing::Values(
        HandWrittenCase{"byte_order_mark_crlf_and_comments",
                        "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n"
                        "; kept by hand\r\n"
                        "[HKEY_CURRENT_USER\\Software\\Marrowdale]\r\n"
                        ";\"Old\"=\"commented out\"\r\n"
                        "\"Name\"=\"x\"\r\n",
                        {{kMakerKey, "Name", kRegString, Bytes("x")}}},
        HandWrittenCase{"older_header_and_upper_case_digits",
                        "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Marrowdale]\n"
                        "\"Count\"=DWORD:0000002C\n",
                        {{kMakerKey, "Count", kRegDword, {0x2c, 0, 0, 0}}}},
        HandWrittenCase{"wrapped_bytes_with_spaces",
                        MakerFile("\"MAIN_WP\"=hex:2c, 00,\\\n    01,02 ,\\\n  FF\n"),
                        {{kMakerKey, "MAIN_WP", kRegBinary, {0x2c, 0x00, 0x01, 0x02, 0xff}}}},
        HandWrittenCase{"typed_byte_lists",
                        MakerFile("\"Expand\"=hex(2):25,00,00,00\n"
                                  "\"Wide\"=hex(b):01,00,00,00,00,00,00,00\n"
                                  "\"Empty\"=hex:\n"),
                        {{kMakerKey, "Expand", 2, {0x25, 0, 0, 0}},
                         {kMakerKey, "Wide", 0xb, {1, 0, 0, 0, 0, 0, 0, 0}},
                         {kMakerKey, "Empty", kRegBinary, {}}}},
        HandWrittenCase{"default_value_and_short_number",
                        MakerFile("@=\"own\"\n\"N\"=dword:2c\n"),
                        {{kMakerKey, "", kRegString, Bytes("own")},
                         {kMakerKey, "N", kRegDword, {0x2c, 0, 0, 0}}}},
        HandWrittenCase{"escapes_in_name_and_text",
                        MakerFile("\"a \\\"b\\\" \\\\\"=\"C:\\\\Comics \\\"new\\\"\"\n"),
                        {{kMakerKey, "a \"b\" \\", kRegString, Bytes("C:\\Comics \"new\"")}}},
        HandWrittenCase{"blank_lines_and_indentation",
                        "\n\n  Windows Registry Editor Version 5.00  \n\n"
                        "   [HKEY_CURRENT_USER\\Software\\Marrowdale]   \n"
                        "\t\"T\" = \"v w\"\t\n",
                        {{kMakerKey, "T", kRegString, Bytes("v w")}}},
        // A key or value met again, in any case, is the same one: the last
        // value given is the one it holds.
        HandWrittenCase{"repeated_key_and_value",
                        MakerFile("\"Size\"=dword:1\n"
                                  "[HKEY_CURRENT_USER\\Software\\Marrowdale\\Panelvue]\n"
                                  "\"A\"=\"1\"\n"
                                  "[hkey_current_user\\software\\MARROWDALE]\n"
                                  "\"SIZE\"=dword:2\n"),
                        {{kMakerKey, "size", kRegDword, {2, 0, 0, 0}},
                         {"Software\\Marrowdale\\Panelvue", "a", kRegString, Bytes("1")}}},
        HandWrittenCase{"only_a_subkey_and_another_makers_key",
                        kHeader + "[HKEY_CURRENT_USER\\Software\\Marrowdale\\Panelvue\\Deep]\n"
                                  "\"v\"=\"1\"\n"
                                  "[HKEY_CURRENT_USER\\Software\\Someone Else]\n"
                                  "\"x\"=dword:00000001\n",
                        {{"Software\\Marrowdale\\Panelvue\\Deep", "v", kRegString, Bytes("1")}}}),
    [](const ::testing::TestParamInfo<HandWrittenCase>& info) { return info.param.label; });

// Only the deepest key has a section, yet every key above it down to the maker's opens. A name
// that is only the start of a segment does not open, nor does a child below the deepest section.
TEST(HandWrittenFileKeys, AKeyWithoutASectionOfItsOwnExistsWhenASubkeyHasOne) {
    ScratchHome home{ScratchHome::Folders::LeftToTheProgram};
    SettingsFile settings{home};
    settings.WriteFile(kHeader + "[HKEY_CURRENT_USER\\Software\\Marrowdale\\Panelvue\\Deep]\n");
    EXPECT_TRUE(RegistryKey::Open(RegistryRoot::CurrentUser, kMakerKey, kRead));
    EXPECT_TRUE(
        RegistryKey::Open(RegistryRoot::CurrentUser, "Software\\Marrowdale\\Panelvue", kRead));
    // "Pan" starts "Panelvue" but is not a whole segment, so the key paths are matched segment by
    // segment.
    EXPECT_FALSE(RegistryKey::Open(RegistryRoot::CurrentUser, "Software\\Marrowdale\\Pan", kRead));
    EXPECT_FALSE(RegistryKey::Open(RegistryRoot::CurrentUser,
                                   "Software\\Marrowdale\\Panelvue\\Deep\\More", kRead));
}

// Only text is needed, since nothing is meant to read from these files.
struct UnreadableCase {
    const char* label;
    std::string text;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) {
    *out << c.label;
}

// home_ comes first for the same reason as in HandWrittenFileTest: settings_ is built from it.
class UnreadableFileTest : public ::testing::TestWithParam<UnreadableCase> {
  protected:
    ScratchHome home_{ScratchHome::Folders::LeftToTheProgram};
    SettingsFile settings_{home_};
};

// An unreadable file leaves the key unopenable and exactly one copy aside holding the same bytes,
// with nothing left at the settings path. A fresh file then starts, and later writes neither add
// aside files nor touch the one there.
TEST_P(UnreadableFileTest, IsMovedAsideWholeAndTheStoreStartsAfresh) {
    const std::string& original = GetParam().text;
    settings_.WriteFile(original);

    // The move aside is checked only after this Open has met the file.
    EXPECT_FALSE(RegistryKey::Open(RegistryRoot::CurrentUser, kMakerKey, kRead));
    std::vector<std::string> aside = settings_.AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // Comparing inside EXPECT_TRUE keeps a failure from printing both texts, which in the largest
    // case run past four mebibytes.
    EXPECT_TRUE(ReadFileBytes(settings_.MakerFolder() + "/" + aside[0]) == original);
    // The file was moved rather than copied, so nothing is left at its old path.
    EXPECT_FALSE(std::filesystem::exists(settings_.File()));

    auto key = RegistryKey::Create(RegistryRoot::CurrentUser, kMakerKey, kReadWrite);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->SetValue("After", kRegString, Bytes("fresh")));
    auto reader = RegistryKey::Open(RegistryRoot::CurrentUser, kMakerKey, kRead);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->QueryValue("After"), Bytes("fresh"));
    // The fresh file is readable, so neither Create nor the write moves anything further aside.
    EXPECT_EQ(settings_.AsideFiles(), aside);
    EXPECT_TRUE(ReadFileBytes(settings_.MakerFolder() + "/" + aside[0]) == original);
}

// Gives count zero bytes in the file's hex list form, for example "00,00,00" for 3 and an empty
// string for 0.
std::string ByteList(size_t count) {
    std::string list;
    for (size_t i = 0; i < count; ++i) list += i == 0 ? "00" : ",00";
    return list;
}

// Two of the byte strings hold NULs, so their lengths, 16 and 28, are passed explicitly; a plain
// constructor would stop at the first NUL. "\x7f" is closed before the next literal because a \x
// escape takes every hex digit that follows, and E and F are hex digits. The over-a-mebibyte value
// is 1048577 bytes, written as 3*1048577-1 = 3145730 characters, which stays below the four
// mebibytes of the last case, so that case checks the value limit alone.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFileTest,
    ::testing::Values(
        UnreadableCase{"empty", ""}, UnreadableCase{"no_header", kSection + "\"x\"=\"y\"\n"},
        UnreadableCase{"other_header", "Windows Registry Editor Version 4.00\n\n" + kSection},
        UnreadableCase{"value_outside_a_key", kHeader + "\"x\"=\"y\"\n" + kSection},
        UnreadableCase{"unclosed_key", kHeader + "[HKEY_CURRENT_USER\\Software\\Marrowdale\n"},
        UnreadableCase{"key_deletion", kHeader + "[-HKEY_CURRENT_USER\\Software\\Marrowdale]\n"},
        UnreadableCase{"value_deletion", MakerFile("\"x\"=-\n")},
        UnreadableCase{"other_root", kHeader + "[HKEY_LOCAL_MACHINE\\Software\\Marrowdale]\n"},
        UnreadableCase{"root_itself", kHeader + "[HKEY_CURRENT_USER]\n"},
        UnreadableCase{"empty_key_name", kHeader + "[HKEY_CURRENT_USER\\Software\\\\Marrowdale]\n"},
        UnreadableCase{"bad_hex_digit", MakerFile("\"x\"=hex:2c,zz\n")},
        UnreadableCase{"hex_byte_too_wide", MakerFile("\"x\"=hex:100\n")},
        UnreadableCase{"hex_trailing_comma", MakerFile("\"x\"=hex:01,\n")},
        UnreadableCase{"continued_past_the_end", MakerFile("\"x\"=hex:01,\\\n")},
        UnreadableCase{"dword_too_large", MakerFile("\"x\"=dword:100000000\n")},
        UnreadableCase{"dword_not_hex", MakerFile("\"x\"=dword:0000002g\n")},
        UnreadableCase{"unterminated_text", MakerFile("\"x\"=\"abc\n")},
        UnreadableCase{"unknown_escape", MakerFile("\"x\"=\"a\\nb\"\n")},
        UnreadableCase{"text_after_the_value", MakerFile("\"x\"=\"a\" b\n")},
        UnreadableCase{"unknown_kind", MakerFile("\"x\"=qword:1\n")},
        UnreadableCase{"stray_line", MakerFile("hello\n")},
        UnreadableCase{"binary_junk", std::string("\x7f"
                                                  "ELF\x02\x01\x01\0\0\0\xff\xfe\n[\0]",
                                                  16)},
        UnreadableCase{"wide_characters",
                       std::string("\xff\xfeW\0i\0n\0d\0o\0w\0s\0 \0R\0e\0g\0\r\0\n\0", 28)},
        UnreadableCase{"value_over_a_mebibyte",
                       MakerFile("\"x\"=hex:" + ByteList((1 << 20) + 1) + "\n")},
        UnreadableCase{"file_over_four_mebibytes",
                       MakerFile(";" + std::string(4 << 20, 'x') + "\n")}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return info.param.label; });

// Formats a time in local time as eight date digits, a dash and six time digits; the 32-byte
// buffer leaves room for these 15 characters and the NUL. localtime_r is used rather than
// localtime, which shares a static result.
std::string AsideStamp(time_t when) {
    tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

// Aside names are pre-filled for the current second and the two after it. Whatever second the
// program reads while moving the file, its plain stamped name is taken, so it must pick another
// name rather than overwrite.
TEST(UnreadableFileNames, AnUnreadableFileNeverReplacesOneMovedAsideBefore) {
    ScratchHome home{ScratchHome::Folders::LeftToTheProgram};
    SettingsFile settings{home};
    settings.WriteFile("not settings");
    // Files moved aside earlier under every name the clock may give now.
    const time_t now = time(nullptr);
    std::vector<std::string> earlier;
    // Each earlier file holds its own name as content, so one that was overwritten would show in
    // the check below.
    for (time_t second = now; second <= now + 2; ++second) {
        earlier.push_back("settings.reg.unreadable-" + AsideStamp(second));
        WriteFileBytes(settings.MakerFolder() + "/" + earlier.back(), earlier.back());
    }

    EXPECT_FALSE(RegistryKey::Open(RegistryRoot::CurrentUser, kMakerKey, kRead));
    std::vector<std::string> aside = settings.AsideFiles();
    // Exactly one more file than before is aside, so none of the earlier ones was replaced.
    ASSERT_EQ(aside.size(), earlier.size() + 1);
    for (const std::string& name : earlier)
        EXPECT_EQ(ReadFileBytes(settings.MakerFolder() + "/" + name), name);
    int newlyAside = 0;
    for (const std::string& name : aside) {
        // The new aside file's name is not known beforehand, so it is found by its content.
        if (ReadFileBytes(settings.MakerFolder() + "/" + name) != "not settings") continue;
        ++newlyAside;
        // This expects the name chosen in place of a taken stamp to be that stamp with "-1"
        // appended.
        EXPECT_TRUE(name.ends_with("-1")) << name;
    }
    EXPECT_EQ(newlyAside, 1);
}

}  // namespace
