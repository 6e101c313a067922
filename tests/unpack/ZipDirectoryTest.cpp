// The archive's declared content, read from its central directory, must agree
// with what 7-Zip itself lists; what is no zip, or a damaged one, declares
// nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "support/FileBytes.h"
#include "support/LittleEndian.h"
#include "support/PackedZip.h"
#include "support/RawZip.h"
#include "support/ShellCommand.h"
#include "support/TempFolder.h"
#include "system/RandomAccessFile.h"
#include "unpack/ZipDirectory.h"

namespace {

// A zip64 archive of one stored entry whose directory declares `declared`
// bytes (more than 4 GiB) through the zip64 extra field and end records.
std::string Zip64Archive(uint64_t declared) {
    // The stored data is the four bytes "data". The 32-bit size fields all hold 0xFFFFFFFF, so
    // only the zip64 values give the declared size.
    const std::string name = "big.jpg";
    std::string extra;
    // The extra block has id 0x0001 and 16 bytes: the 64-bit unpacked size, then the 64-bit packed
    // size of 4.
    Put16(extra, 0x0001);
    Put16(extra, 16);
    Put64(extra, declared);
    Put64(extra, 4);
    std::string archive;
    // The local header needs version 45 and has no flags, the stored method, a zero time, date and
    // crc, and both sizes deferred to zip64.
    Put32(archive, 0x04034B50);
    Put16(archive, 45);
    Put16(archive, 0);
    Put16(archive, 0);
    Put32(archive, 0);
    Put32(archive, 0);  // crc
    Put32(archive, 0xFFFFFFFF);
    Put32(archive, 0xFFFFFFFF);
    Put16(archive, name.size());
    Put16(archive, extra.size());
    archive += name + extra + "data";
    // The directory starts right after the local header and data. This offset goes into the zip64
    // end record.
    const uint64_t directoryAt = archive.size();
    std::string directory;
    Put32(directory, 0x02014B50);
    Put16(directory, 45);
    Put16(directory, 45);
    Put16(directory, 0);
    Put16(directory, 0);
    Put32(directory, 0);
    Put32(directory, 0);
    Put32(directory, 0xFFFFFFFF);
    Put32(directory, 0xFFFFFFFF);
    Put16(directory, name.size());
    Put16(directory, extra.size());
    Put16(directory, 0);
    Put16(directory, 0);
    Put16(directory, 0);
    Put32(directory, 0);
    // The local header starts at byte 0. That fits in 32 bits, so the extra field needs no offset
    // and stays at 16 bytes.
    Put32(directory, 0);
    directory += name + extra;
    archive += directory;
    const uint64_t recordAt = archive.size();
    // This is the zip64 end record. Its size of 44 counts the bytes after the size field, and it
    // declares one entry on this disk and in total, followed by the directory's size and offset.
    Put32(archive, 0x06064B50);
    Put64(archive, 44);
    Put16(archive, 45);
    Put16(archive, 45);
    Put32(archive, 0);
    Put32(archive, 0);
    Put64(archive, 1);
    Put64(archive, 1);
    Put64(archive, directory.size());
    Put64(archive, directoryAt);
    // The locator names disk 0 and gives the zip64 end record's offset and a total of 1 disk.
    Put32(archive, 0x07064B50);
    Put32(archive, 0);
    Put64(archive, recordAt);
    Put32(archive, 1);
    // Every count, size and offset in the classic end record is at its maximum, so a reader has to
    // follow the locator to the zip64 values.
    Put32(archive, 0x06054B50);
    Put16(archive, 0xFFFF);
    Put16(archive, 0xFFFF);
    Put16(archive, 0xFFFF);
    Put16(archive, 0xFFFF);
    Put32(archive, 0xFFFFFFFF);
    Put32(archive, 0xFFFFFFFF);
    Put16(archive, 0);
    return archive;
}

// What 7-Zip lists for the archive: its files and the sum of their sizes.
std::optional<ZipTotals> SevenZipListing(const std::string& archive) {
    // A nonzero exit status means 7-Zip could not list the archive, and then there are no totals
    // to compare.
    const CommandRun listing =
        ShellOutput("7zz l -slt -ba -- " + ShellQuote(archive) + " 2>/dev/null");
    if (listing.status != 0) return std::nullopt;
    ZipTotals totals;
    std::istringstream lines(listing.output);
    for (std::string line; std::getline(lines, line);) {
        unsigned long long size = 0;
        // Each matching line counts as one entry of that many bytes. "Packed Size" lines begin
        // with P and do not match.
        if (std::sscanf(line.c_str(), "Size = %llu", &size) == 1) {
            totals.unpackedBytes += size;
            ++totals.entries;
        }
    }
    return totals;
}

struct ArchiveCase {
    const char* label;
    std::function<std::string(const TempFolder&)> make;  // the archive's bytes
    std::optional<ZipTotals> expected;                   // nothing: declares nothing
};

// The two files hold 1000 and 123457 bytes, and the folder sub lists as an entry of size 0. That
// gives 3 entries and 124457 bytes.
std::string Packed(const TempFolder& temp, const std::string& name) {
    const std::string content = temp / "content";
    std::filesystem::create_directories(content + "/sub");
    WriteFileBytes(content + "/01.jpg", std::string(1000, 'a'));
    WriteFileBytes(content + "/sub/02.jpg", std::string(123457, 'b'));
    return ReadFileBytes(PackZip(temp / name, content));
}

std::string Raw(const TempFolder& temp, const std::vector<RawZipEntry>& entries) {
    WriteRawZip(temp / "raw.zip", entries);
    return ReadFileBytes(temp / "raw.zip");
}

// Three entries of 10, 200 and 0 bytes give 3 entries and 210 bytes.
const std::vector<RawZipEntry> kThreePages = {
    {"a.jpg", std::string(10, 'x')}, {"b/c.jpg", std::string(200, 'y')}, {"empty.jpg", ""}};

class ZipDirectoryTest : public ::testing::TestWithParam<ArchiveCase> {};

TEST_P(ZipDirectoryTest, DeclaresWhatSevenZipLists) {
    TempFolder temp;
    const std::string path = temp / "archive.cbz";
    WriteFileBytes(path, GetParam().make(temp));

    RandomAccessFile file(path);
    const std::optional<ZipTotals> totals = ReadZipTotals(file);

    // Whether totals exist is checked first, so a case expecting nothing stops before any
    // dereference.
    ASSERT_EQ(totals.has_value(), GetParam().expected.has_value());
    if (!totals) return;
    EXPECT_EQ(totals->entries, GetParam().expected->entries);
    EXPECT_EQ(totals->unpackedBytes, GetParam().expected->unpackedBytes);
    // 7-Zip reads the same archive to the same sums (folders count as entries
    // of size 0 for both).
    const std::optional<ZipTotals> listed = SevenZipListing(path);
    ASSERT_TRUE(listed.has_value());
    EXPECT_EQ(listed->entries, totals->entries);
    EXPECT_EQ(listed->unpackedBytes, totals->unpackedBytes);
}

// The stub puts 5000 bytes before the archive, so the offsets it records fall 5000 short. Five
// shifted left by 30 is 5368709120 bytes, too many for 32 bits. The 70000 bytes of the no-zip case
// exceed the 22-byte end record plus the longest 65535-byte comment.
INSTANTIATE_TEST_SUITE_P(
    Archives, ZipDirectoryTest,
    ::testing::Values(
        ArchiveCase{"Stored", [](const TempFolder& t) { return Raw(t, kThreePages); },
                    ZipTotals{3, 210}},
        ArchiveCase{"PackedBySevenZip", [](const TempFolder& t) { return Packed(t, "p.zip"); },
                    ZipTotals{3, 124457}},
        ArchiveCase{
            "WithAStubBeforeIt",
            [](const TempFolder& t) { return std::string(5000, '#') + Raw(t, kThreePages); },
            ZipTotals{3, 210}},
        ArchiveCase{"WithAComment",
                    [](const TempFolder& t) {
                        std::string bytes = Raw(t, kThreePages);
                        // The comment itself holds the end-record signature, so a reader that
                        // takes the last signature it finds would pick this fake record.
                        const std::string comment = "PK\x05\x06 not an end record";
                        // The last two bytes of the end record are its comment length. They are
                        // set so that the appended comment is declared.
                        bytes[bytes.size() - 2] = static_cast<char>(comment.size());
                        return bytes + comment;
                    },
                    ZipTotals{3, 210}},
        ArchiveCase{"Zip64", [](const TempFolder&) { return Zip64Archive(uint64_t{5} << 30); },
                    ZipTotals{1, uint64_t{5} << 30}},
        ArchiveCase{"Empty", [](const TempFolder&) { return std::string(); }, std::nullopt},
        ArchiveCase{"NoZip", [](const TempFolder&) { return std::string(70000, 'z'); },
                    std::nullopt},
        ArchiveCase{"SevenZipFormat",
                    [](const TempFolder& t) {
                        WriteFileBytes(t / "page.jpg", "page");
                        RunShell("cd " + ShellQuote(t.path()) +
                                 " && 7zz a -t7z -bso0 -bsp0 seven.7z page.jpg >/dev/null");
                        return ReadFileBytes(t / "seven.7z");
                    },
                    std::nullopt},
        ArchiveCase{"EndCutOff",
                    [](const TempFolder& t) {
                        std::string bytes = Raw(t, kThreePages);
                        // Dropping the last 10 bytes cuts the end record short.
                        return bytes.substr(0, bytes.size() - 10);
                    },
                    std::nullopt},
        ArchiveCase{"MoreEntriesThanTheDirectoryHolds",
                    [](const TempFolder& t) {
                        std::string bytes = Raw(t, kThreePages);
                        // This is byte 10 of the 22-byte end record, the low byte of the total
                        // entry count. It now claims 4 entries while only 3 headers exist.
                        bytes[bytes.size() - 12] = 4;  // total entries
                        return bytes;
                    },
                    std::nullopt},
        ArchiveCase{"DirectoryLargerThanTheFile",
                    [](const TempFolder& t) {
                        std::string bytes = Raw(t, kThreePages);
                        // This is byte 13 of the end record. Setting it to 0x7F makes the declared
                        // directory size at least 32512 bytes, far more than this small archive
                        // holds.
                        bytes[bytes.size() - 9] = '\x7F';  // directory size, high byte
                        return bytes;
                    },
                    std::nullopt}),
    [](const ::testing::TestParamInfo<ArchiveCase>& info) { return info.param.label; });

TEST(ZipDirectoryFile, ANamedPipeIsLeftUnreadWithoutBlocking) {
    TempFolder temp;
    const std::string pipe = temp / "pipe.cbz";
    // Opening a FIFO for reading would wait for a writer. The file has to stay unopened, and the
    // reader then gives nothing.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    RandomAccessFile file(pipe);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(ReadZipTotals(file).has_value());
}

}  // namespace
