/*
 * Checks MimeAppsList through its parse, add-both-types and print steps, on lists as a user might
 * keep them. Each expected text goes through the same steps again and must come back unchanged, so
 * a second registration finds nothing to write. Rejected input becomes a marker string, which the
 * expected text of those cases names.
 */
#include <gtest/gtest.h>

#include "MimeAppsList.h"

namespace {

constexpr const char* kOurs = "panelvue.desktop";

// name becomes the test's suffix. The rejected inputs are a line without '=', a key before any
// group, an unclosed group line, text after a group line, an empty key, a byte that is not valid
// UTF-8, and a NUL.
struct ListCase {
    const char* name;
    std::string before;
    std::string after;  // the list after both comic types were added
};

std::string WithBothTypesAdded(const std::string& before) {
    std::optional<MimeAppsList> list = MimeAppsList::Parse(before);
    // The marker holds no group and no '=' line, so it is rejected in turn.
    if (!list.has_value()) return "<unparsable>";
    // vnd.comicbook+zip is added before x-cbz, so in every expected text its lines come first in
    // each group.
    list->AddHandler("application/vnd.comicbook+zip", kOurs);
    list->AddHandler("application/x-cbz", kOurs);
    return list->Text();
}

class MimeAppsListTest : public testing::TestWithParam<ListCase> {};

TEST_P(MimeAppsListTest, AddsTheProgramToWhatIsThere) {
    // In a rejected case the second check parses the marker, which is rejected again and gives the
    // marker back.
    EXPECT_EQ(WithBothTypesAdded(GetParam().before), GetParam().after);
    // Adding again changes nothing, so that a later start writes nothing.
    EXPECT_EQ(WithBothTypesAdded(GetParam().after), GetParam().after);
}

// Lines added to an existing group go after its header or last key line, before any blank line,
// and end in LF; a missing final line feed is supplied first. An edited value gains a missing ';',
// drops trailing blanks, appends the program and keeps its own line end. An empty default counts
// as none. Removed Associations keeps the type out of both groups. When a group is written twice,
// the last one gets the new lines. Absent groups are appended, each after a blank line unless the
// file was empty.
INSTANTIATE_TEST_SUITE_P(
    Lists, MimeAppsListTest,
    testing::Values(
        ListCase{"NoFileYet", "",
                 "[Added Associations]\n"
                 "application/vnd.comicbook+zip=panelvue.desktop;\n"
                 "application/x-cbz=panelvue.desktop;\n"
                 "\n"
                 "[Default Applications]\n"
                 "application/vnd.comicbook+zip=panelvue.desktop;\n"
                 "application/x-cbz=panelvue.desktop;\n"},
        // Other lines keep their bytes: comments, odd spacing, CRLF ends, a
        // missing final line feed, and groups of other programs.
        ListCase{"OtherLinesKeptByteForByte",
                 "# chosen by hand\n"
                 "[Default Applications]\r\n"
                 "text/plain = editor.desktop;\r\n"
                 "\n"
                 "[Private Group]\n"
                 "weird key  =  spaced value\n"
                 "[Added Associations]\n"
                 "image/png=viewer.desktop;",
                 "# chosen by hand\n"
                 "[Default Applications]\r\n"
                 "text/plain = editor.desktop;\r\n"
                 "application/vnd.comicbook+zip=panelvue.desktop;\n"
                 "application/x-cbz=panelvue.desktop;\n"
                 "\n"
                 "[Private Group]\n"
                 "weird key  =  spaced value\n"
                 "[Added Associations]\n"
                 "image/png=viewer.desktop;\n"
                 "application/vnd.comicbook+zip=panelvue.desktop;\n"
                 "application/x-cbz=panelvue.desktop;\n"},
        // A default the user chose is theirs; the program is only added to
        // the list of other handlers, after the ones already there.
        ListCase{"UsersDefaultKept",
                 "[Default Applications]\n"
                 "application/vnd.comicbook+zip=other-reader.desktop;\n"
                 "[Added Associations]\n"
                 "application/vnd.comicbook+zip=other-reader.desktop\n"
                 "application/x-cbz=archiver.desktop;other-reader.desktop; \r\n",
                 "[Default Applications]\n"
                 "application/vnd.comicbook+zip=other-reader.desktop;\n"
                 "application/x-cbz=panelvue.desktop;\n"
                 "[Added Associations]\n"
                 "application/vnd.comicbook+zip=other-reader.desktop;panelvue.desktop;\n"
                 "application/x-cbz=archiver.desktop;other-reader.desktop;panelvue.desktop;\r\n"},
        ListCase{"EmptyDefaultIsNoChoice",
                 "[Default Applications]\n"
                 "application/vnd.comicbook+zip=\n"
                 "application/x-cbz=panelvue.desktop;\n"
                 "[Added Associations]\n"
                 "application/vnd.comicbook+zip=panelvue.desktop;\n"
                 "application/x-cbz=panelvue.desktop;\n",
                 "[Default Applications]\n"
                 "application/vnd.comicbook+zip=panelvue.desktop;\n"
                 "application/x-cbz=panelvue.desktop;\n"
                 "[Added Associations]\n"
                 "application/vnd.comicbook+zip=panelvue.desktop;\n"
                 "application/x-cbz=panelvue.desktop;\n"},
        // A handler the user removed from a type stays removed.
        ListCase{"RemovedByTheUserStaysRemoved",
                 "[Removed Associations]\n"
                 "application/x-cbz=panelvue.desktop;\n",
                 "[Removed Associations]\n"
                 "application/x-cbz=panelvue.desktop;\n"
                 "\n"
                 "[Added Associations]\n"
                 "application/vnd.comicbook+zip=panelvue.desktop;\n"
                 "\n"
                 "[Default Applications]\n"
                 "application/vnd.comicbook+zip=panelvue.desktop;\n"},
        // The last of two lines for one key is the one that counts; a group
        // written twice is one group.
        ListCase{"RepeatedKeysAndGroups",
                 "[Added Associations]\n"
                 "application/x-cbz=old.desktop;\n"
                 "[Default Applications]\n"
                 "[Added Associations]\n"
                 "application/x-cbz=panelvue.desktop;\n",
                 "[Added Associations]\n"
                 "application/x-cbz=old.desktop;\n"
                 "[Default Applications]\n"
                 "application/vnd.comicbook+zip=panelvue.desktop;\n"
                 "application/x-cbz=panelvue.desktop;\n"
                 "[Added Associations]\n"
                 "application/x-cbz=panelvue.desktop;\n"
                 "application/vnd.comicbook+zip=panelvue.desktop;\n"},
        ListCase{"NotAKeyFile", "this is not a list\n", "<unparsable>"},
        ListCase{"KeyBeforeAnyGroup", "text/plain=editor.desktop;\n[Added Associations]\n",
                 "<unparsable>"},
        ListCase{"BrokenGroupLine", "[Added Associations\nimage/png=viewer.desktop;\n",
                 "<unparsable>"},
        ListCase{"TextAfterGroup", "[Added Associations] x\n", "<unparsable>"},
        ListCase{"EmptyKey", "[Added Associations]\n=viewer.desktop;\n", "<unparsable>"},
        ListCase{"NotUtf8", "[Added Associations]\nimage/png=vi\xe9wer.desktop;\n", "<unparsable>"},
        ListCase{"NulByte", std::string("[Added Associations]\n\0\n", 23), "<unparsable>"}),
    [](const testing::TestParamInfo<ListCase>& info) { return info.param.name; });

}  // namespace
