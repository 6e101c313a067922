// One entry read straight out of an archive: every way its place and sizes
// can be recorded gives its bytes, and every entry whose data does not match
// what the directory declares gives nothing.
#include <gtest/gtest.h>
#include <zlib.h>

#include <optional>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/LittleEndian.h"
#include "support/RawZip.h"
#include "support/TempFolder.h"
#include "system/RandomAccessFile.h"
#include "unpack/ZipCatalog.h"
#include "unpack/ZipEntryReader.h"

namespace {

std::string RawDeflate(const std::string& data) {
    z_stream stream{};
    // Negative window bits give raw deflate data without the zlib header and trailer, which is
    // what zip stores.
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound leaves room for a single Z_FINISH call. The buffer is then cut to total_out.
    std::string packed(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

// One entry as the archive should declare it. Its data goes in packed by its method, and its sizes
// are written either in 32-bit fields or only in the zip64 field.
struct HandEntry {
    std::string name;
    std::string data;
    uint16_t method = ZipEntry::kStored;
    // Sizes and the local header's offset only in the zip64 extra field.
    bool zip64 = false;
    // Added to the unpacked size the directory declares.
    int declaredExtra = 0;
};

// A zip archive written field by field, after `stub` bytes of something else.
std::string HandZip(const std::vector<HandEntry>& entries, const std::string& stub = "") {
    // The stub is put in front, but every offset is taken relative to its end, as though the stub
    // were not there.
    std::string archive = stub, directory;
    for (const HandEntry& entry : entries) {
        const std::string packed =
            entry.method == ZipEntry::kDeflated ? RawDeflate(entry.data) : entry.data;
        // declaredExtra may be negative. The declared size changes, but the crc always covers the
        // real data.
        const uint64_t unpacked = entry.data.size() + entry.declaredExtra;
        const uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()),
                                   static_cast<uInt>(entry.data.size()));
        const uint64_t localAt = archive.size() - stub.size();
        std::string extra;
        // The 24-byte zip64 field holds the unpacked size, the packed size and the local offset.
        // It goes only into the directory, and the local header's extra length stays 0.
        if (entry.zip64) {
            Put16(extra, 0x0001);
            Put16(extra, 24);
            Put64(extra, unpacked);
            Put64(extra, packed.size());
            Put64(extra, localAt);
        }
        // With zip64, every 32-bit size and offset holds 0xFFFFFFFF.
        const auto sized = [&](uint64_t value) { return entry.zip64 ? 0xFFFFFFFF : value; };
        Put32(archive, 0x04034B50);
        Put16(archive, 45);
        Put16(archive, 0);
        Put16(archive, entry.method);
        Put32(archive, 0);
        Put32(archive, crc);
        Put32(archive, sized(packed.size()));
        Put32(archive, sized(unpacked));
        Put16(archive, entry.name.size());
        Put16(archive, 0);
        archive += entry.name + packed;

        Put32(directory, 0x02014B50);
        Put16(directory, 45);
        Put16(directory, 45);
        Put16(directory, 0);
        Put16(directory, entry.method);
        Put32(directory, 0);
        Put32(directory, crc);
        Put32(directory, sized(packed.size()));
        Put32(directory, sized(unpacked));
        Put16(directory, entry.name.size());
        Put16(directory, extra.size());
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put32(directory, 0);
        Put32(directory, sized(localAt));
        directory += entry.name + extra;
    }
    const uint64_t directoryAt = archive.size() - stub.size();
    archive += directory;
    // The end record holds no comment, and its entry counts are 16-bit.
    Put32(archive, 0x06054B50);
    Put16(archive, 0);
    Put16(archive, 0);
    Put16(archive, entries.size());
    Put16(archive, entries.size());
    Put32(archive, directory.size());
    Put32(archive, directoryAt);
    Put16(archive, 0);
    return archive;
}

// kPage is over 3000 bytes and largely repeated, so deflate shrinks it.
const std::string kPage = "a page's bytes, " + std::string(3000, 'p') + " and its end";

struct EntryCase {
    const char* name;
    std::string archive;
    size_t index;
    uint64_t maxBytes;
    std::optional<std::string> expected;
};

class ZipEntryReaderTest : public testing::TestWithParam<EntryCase> {};

TEST_P(ZipEntryReaderTest, GivesTheEntryOrNothing) {
    const EntryCase& c = GetParam();
    TempFolder temp;
    WriteFileBytes(temp / "a.cbz", c.archive);
    const RandomAccessFile file(temp / "a.cbz");
    // Every case gets a catalog of at most 100 entries, so a missing result can only come from
    // ReadZipEntry.
    const std::optional<std::vector<ZipEntry>> entries = ReadZipCatalog(file, 100);
    ASSERT_TRUE(entries.has_value());
    ASSERT_LT(c.index, entries->size());
    EXPECT_EQ(ReadZipEntry(file, (*entries)[c.index], c.maxBytes), c.expected);
}

// 1 MiB is far above any entry here.
constexpr uint64_t kNoLimit = 1 << 20;
// Put ahead of the tested entry, kFirst makes it start at a nonzero offset.
const HandEntry kFirst{"first.txt", "first"};

// A limit equal to kPage's size still gives the bytes, and one byte less gives nothing. Declaring
// 10 bytes fewer or more than the deflated data inflates to gives nothing. A stored entry
// declaring 5 extra bytes gives nothing, and so does method 12.
INSTANTIATE_TEST_SUITE_P(
    Entries, ZipEntryReaderTest,
    testing::Values(
        EntryCase{"Stored", HandZip({kFirst, {"p.jpg", kPage}}), 1, kNoLimit, kPage},
        EntryCase{"Deflated", HandZip({kFirst, {"p.jpg", kPage, ZipEntry::kDeflated}}), 1, kNoLimit,
                  kPage},
        EntryCase{"EverythingThroughZip64",
                  HandZip({{"f.txt", "first", ZipEntry::kStored, true},
                           {"p.jpg", kPage, ZipEntry::kDeflated, true}}),
                  1, kNoLimit, kPage},
        EntryCase{"BehindAStub", HandZip({kFirst, {"p.jpg", kPage}}, std::string(777, 'S')), 1,
                  kNoLimit, kPage},
        EntryCase{"AtExactlyTheLimit", HandZip({{"p.jpg", kPage}}), 0, kPage.size(), kPage},
        EntryCase{"OverTheLimit", HandZip({{"p.jpg", kPage}}), 0, kPage.size() - 1, std::nullopt},
        EntryCase{"DeflatedDataLongerThanDeclared",
                  HandZip({{"p.jpg", kPage, ZipEntry::kDeflated, false, -10}}), 0, kNoLimit,
                  std::nullopt},
        EntryCase{"DeflatedDataShorterThanDeclared",
                  HandZip({{"p.jpg", kPage, ZipEntry::kDeflated, false, 10}}), 0, kNoLimit,
                  std::nullopt},
        EntryCase{"StoredSizesDisagree", HandZip({{"p.jpg", kPage, ZipEntry::kStored, false, 5}}),
                  0, kNoLimit, std::nullopt},
        EntryCase{"UnknownMethod", HandZip({{"p.jpg", kPage, 12}}), 0, kNoLimit, std::nullopt}),
    [](const testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST(ZipCatalogTest, RefusesMoreEntriesThanAsked) {
    TempFolder temp;
    WriteFileBytes(temp / "a.cbz", HandZip({{"1.jpg", "a"}, {"2.jpg", "b"}, {"3.jpg", "c"}}));
    const RandomAccessFile file(temp / "a.cbz");
    EXPECT_TRUE(ReadZipCatalog(file, 3).has_value());
    // The limit is inclusive: 3 entries pass with a limit of 3 and fail with 2.
    EXPECT_FALSE(ReadZipCatalog(file, 2).has_value());
}

TEST(ZipCatalogTest, KnowsLinksFoldersAndEmptyFiles) {
    TempFolder temp;
    // The third field marks the first entry as a link whose data is its target text. The trailing
    // slash makes "dir/" a folder.
    WriteRawZip(temp / "a.cbz", {{"link.jpg", "/etc/passwd", true}, {"dir/", ""}, {"p.jpg", "x"}});
    const RandomAccessFile file(temp / "a.cbz");
    const std::optional<std::vector<ZipEntry>> entries = ReadZipCatalog(file, 10);
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_TRUE((*entries)[0].isLink);
    EXPECT_TRUE((*entries)[1].IsFolder());
    EXPECT_FALSE((*entries)[2].isLink);
    // The unpacked size is the length of "x", one byte.
    EXPECT_EQ((*entries)[2].unpackedSize, 1u);
}

}  // namespace
