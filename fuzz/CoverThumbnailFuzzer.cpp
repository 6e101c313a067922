// Any bytes as a .cbz file, down the whole road a file manager's request
// takes: the end records and directory, the cover's choice, its entry
// unpacked in memory, the scaled decode and the PNG. Besides the sanitizers'
// reports, it stops on a result that breaks the thumbnail's promises: a
// cover is a whole PNG no larger than asked for, and no cover is no bytes.
//
// A page changed by a mutation fails its entry's checksum and never reaches
// the decoder, which would then only ever see the seeds' pages: half the
// mutations have the checksums of stored entries mended afterwards.
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "system/RandomAccessFile.h"
#include "thumbnail/CoverThumbnail.h"

namespace {

constexpr int kLongSide = 128;
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

// The archive lives in memory under a name the program opens as it opens
// any comic, so that no input touches the disk or outlives the run.
int archiveFd = -1;
std::string archivePath;

void Require(bool holds) {
    if (!holds) std::abort();
}

uint32_t Big32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

uint32_t Little(const uint8_t* bytes, size_t width) {
    uint32_t value = 0;
    for (size_t i = width; i-- > 0;) value = (value << 8) | bytes[i];
    return value;
}

void PutLittle32(uint8_t* bytes, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Gives every stored entry of the directory whose local header lies where
// it says the checksum of the bytes it holds now, in both headers. An entry
// whose header or data is not where it should be is left as it is.
void MendStoredChecksums(uint8_t* data, size_t size) {
    constexpr size_t kDirectoryEntrySize = 46;
    constexpr size_t kLocalHeaderSize = 30;
    for (size_t at = 0; at + kDirectoryEntrySize <= size; ++at) {
        const uint8_t* entry = data + at;
        if (Little(entry, 4) != 0x02014b50 || Little(entry + 10, 2) != 0) continue;
        const uint32_t stored = Little(entry + 20, 4);
        const size_t local = Little(entry + 42, 4);
        if (stored != Little(entry + 24, 4) || local > size - kLocalHeaderSize ||
            Little(data + local, 4) != 0x04034b50)
            continue;
        const size_t start =
            local + kLocalHeaderSize + Little(data + local + 26, 2) + Little(data + local + 28, 2);
        if (start > size || stored > size - start) continue;
        const auto sum = static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), data + start, stored));
        PutLittle32(data + at + 16, sum);
        PutLittle32(data + local + 14, sum);
    }
}

bool WriteArchive(const uint8_t* data, size_t size) {
    if (ftruncate(archiveFd, 0) != 0) return false;
    for (size_t done = 0; done < size;) {
        const ssize_t wrote = pwrite(archiveFd, data + done, size - done, static_cast<off_t>(done));
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

// A PNG as the encoder writes it (IHDR, one IDAT, IEND), whose picture fits
// in kLongSide and whose data inflates to exactly the rows the header
// declares: a viewer would refuse anything less.
bool IsWholeThumbnail(std::string_view png) {
    constexpr size_t kHeaderEnd = 8 + 8 + 13 + 4;
    if (png.size() < kHeaderEnd + 8 || png.substr(0, 8) != kPngSignature) return false;
    if (png.substr(12, 4) != "IHDR" || Big32(png, 8) != 13) return false;
    const uint32_t width = Big32(png, 16);
    const uint32_t height = Big32(png, 20);
    if (width == 0 || height == 0 || std::max(width, height) > kLongSide) return false;
    if (png.substr(kHeaderEnd + 4, 4) != "IDAT") return false;
    const uint32_t packedSize = Big32(png, kHeaderEnd);
    if (packedSize > png.size() - kHeaderEnd - 8) return false;

    const size_t rowsSize = size_t{height} * (1 + size_t{width} * 3);
    std::string rows(rowsSize + 1, '\0');  // one more, to see data that runs on
    uLongf unpacked = static_cast<uLongf>(rows.size());
    const int status =
        uncompress(reinterpret_cast<Bytef*>(rows.data()), &unpacked,
                   reinterpret_cast<const Bytef*>(png.data() + kHeaderEnd + 8), packedSize);
    return status == Z_OK && unpacked == rowsSize;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    archiveFd = memfd_create("comic.cbz", MFD_CLOEXEC);
    if (archiveFd < 0) {
        std::perror("memfd_create");
        std::abort();
    }
    archivePath = "/proc/self/fd/" + std::to_string(archiveFd);
    return 0;
}

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    if (seed & 1) MendStoredChecksums(data, size);
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Require(WriteArchive(data, size));
    const RandomAccessFile archive(archivePath);
    Require(archive.IsOpen() && archive.Size() == size);
    const CoverThumbnail cover = MakeCoverThumbnail(archive, kLongSide);
    if (cover.outcome == CoverOutcome::Made)
        Require(IsWholeThumbnail(cover.png));
    else
        Require(cover.png.empty());
    return 0;
}
