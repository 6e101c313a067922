#include "thumbnail/CoverThumbnail.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "ThumbnailSize.h"
#include "graphics/PngEncoder.h"
#include "graphics/ShrunkJpegDecoder.h"
#include "system/PrefaultedHeap.h"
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

// Decoding a page at a thumbnail's size and writing its PNG.
constexpr uint64_t kDecodingMemory = uint64_t{1} << 20;
// A large page file; a larger one still decodes, paying its faults.
constexpr uint64_t kOrdinaryPageFileBytes = uint64_t{8} << 20;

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

    // The page's file and what decoding it at a thumbnail's size takes (the
    // decoder's buffers, the pictures, the PNG): mapped in one call, as the
    // heap's pages would otherwise fault in one by one. Only as much as an
    // ordinary page needs: the size is the archive's word, not yet checked.
    PrefaultHeap(std::min((*entries)[*cover].unpackedSize, kOrdinaryPageFileBytes) +
                 kDecodingMemory);
    const std::optional<std::string> page =
        ReadZipEntry(archive, (*entries)[*cover], kMaxPageFileBytes);
    if (!page) return {CoverOutcome::PageUnreadable, {}};
    const std::optional<PixelBuffer> picture = ShrunkJpegDecoder::Decode(
        *page, [longSide](PictureSize pageSize) { return ThumbnailSize(pageSize, longSide); });
    if (!picture) return {CoverOutcome::PageUnreadable, {}};
    std::string png = PngEncoder::Encode(*picture);
    if (png.empty()) return {CoverOutcome::PageUnreadable, {}};
    return {CoverOutcome::Made, std::move(png)};
}
