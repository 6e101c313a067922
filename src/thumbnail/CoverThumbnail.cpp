#include "thumbnail/CoverThumbnail.h"

#include <optional>
#include <vector>

#include "graphics/PngEncoder.h"
#include "graphics/ShrunkJpegDecoder.h"
#include "system/RandomAccessFile.h"
#include "unpack/CoverChoice.h"
#include "unpack/ZipCatalog.h"
#include "unpack/ZipEntryReader.h"

namespace {

// A comic has hundreds of pages, a collection a few thousand; a directory of
// more entries than this is refused before its names cost memory.
constexpr size_t kMaxEntries = 10'000;
// The largest page file taken: a very large scan at high quality stays
// well under it, and the entry is held in memory while it is decoded.
constexpr uint64_t kMaxPageFileBytes = uint64_t{64} << 20;

}  // namespace

CoverThumbnail MakeCoverThumbnail(const RandomAccessFile& archive, int longSide) {
    const std::optional<std::vector<ZipEntry>> entries = ReadZipCatalog(archive, kMaxEntries);
    if (!entries) return {CoverOutcome::NotAnArchive, {}};
    std::vector<ArchiveName> names;
    names.reserve(entries->size());
    for (const ZipEntry& entry : *entries)
        names.push_back(ArchiveName{entry.name, entry.isLink, entry.unpackedSize == 0});
    const std::optional<size_t> cover = ChooseCover(names);
    if (!cover) return {CoverOutcome::NoPage, {}};

    const std::optional<std::string> page =
        ReadZipEntry(archive, (*entries)[*cover], kMaxPageFileBytes);
    if (!page) return {CoverOutcome::PageUnreadable, {}};
    const std::optional<PixelBuffer> picture = ShrunkJpegDecoder::Decode(*page, longSide);
    if (!picture) return {CoverOutcome::PageUnreadable, {}};
    std::string png = PngEncoder::Encode(*picture);
    if (png.empty()) return {CoverOutcome::PageUnreadable, {}};
    return {CoverOutcome::Made, std::move(png)};
}
