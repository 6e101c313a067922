#include "unpack/UnpackSpaceBudget.h"

#include <algorithm>
#include <limits>

#include "system/RandomAccessFile.h"
#include "unpack/ZipDirectory.h"

namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;
constexpr uint64_t kReserveShare = 20;  // a twentieth of the file system
constexpr uint64_t kMaxReserve = 1024 * kMiB;
// What a file costs beyond its bytes: its last block and its inode.
constexpr uint64_t kPerEntryOverhead = 4096;
// Comic pages are already compressed: a zip of them is about as large as
// its content. Only a bomb unpacks to hundreds of times its size; text and
// bitmaps compress tenfold at most.
constexpr uint64_t kBombRatio = 100;
// Below this, even a high ratio is harmless (a small archive of text files).
constexpr uint64_t kBombFloor = 64 * kMiB;
// Slack for what the file system adds beyond the declared bytes (folders,
// the blocks that map a large file), so that an honest archive is never
// stopped.
constexpr uint64_t kWriteSlack = 64 * kMiB;

constexpr uint64_t kMaxBytes = std::numeric_limits<uint64_t>::max();

uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
    uint64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? kMaxBytes : sum;
}

uint64_t SaturatingMultiply(uint64_t a, uint64_t b) {
    uint64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? kMaxBytes : product;
}

std::string Bytes(uint64_t count) {
    return std::to_string(count) + " bytes";
}

}  // namespace

UnpackSpaceBudget::UnpackSpaceBudget(const std::string& archive, const std::string& workFolder)
    : workFolder_(workFolder), start_(DiskSpaceAt(workFolder)) {
    RandomAccessFile file(archive);
    const uint64_t archiveSize = file.Size();
    const std::optional<ZipTotals> totals = ReadZipTotals(file);
    const uint64_t bombLimit = std::max(SaturatingMultiply(archiveSize, kBombRatio), kBombFloor);
    if (start_) reserve_ = std::min(start_->total / kReserveShare, kMaxReserve);

    if (!totals) {
        allowance_ = bombLimit;
        return;
    }
    const uint64_t needed = SaturatingAdd(totals->unpackedBytes,
                                          SaturatingMultiply(totals->entries, kPerEntryOverhead));
    allowance_ = SaturatingAdd(needed, std::max(kWriteSlack, needed / 10));
    if (totals->unpackedBytes > bombLimit) {
        refusal_ = "declares " + Bytes(totals->unpackedBytes) + " from an archive of " +
                   Bytes(archiveSize);
    } else if (start_ && (start_->available < reserve_ || needed > start_->available - reserve_)) {
        refusal_ = "needs " + Bytes(needed) + " with " + Bytes(start_->available) +
                   " free, of which " + Bytes(reserve_) + " stay free";
        shortage_ = DiskRoom{SaturatingAdd(needed, reserve_), start_->available};
    }
}

bool UnpackSpaceBudget::Overrun() const {
    const std::optional<DiskSpace> now = start_ ? DiskSpaceAt(workFolder_) : std::nullopt;
    if (now) {
        if (now->available < reserve_ / 2) return true;
        // The work folder was empty at the start, so it has grown by no more
        // than the disk's free space has fallen: while that fall is within
        // the allowance, the walk through the folder is spared. (Space
        // another program frees meanwhile lets the folder outgrow the
        // allowance by as much, which still leaves the disk no fuller than
        // the allowance would.)
        const uint64_t fallen =
            start_->available > now->available ? start_->available - now->available : 0;
        if (fallen <= allowance_) return false;
    }
    // What this extraction wrote, and nothing else: the fall of the free
    // space counts a download or a copy running meanwhile too.
    return FolderTreeDiskUsage(workFolder_) > allowance_;
}
