#include "graphics/PixelMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

// Older headers lack these; a kernel without them refuses the advice, which
// then costs nothing but the faults it would have saved.
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace {

// Below this a picture is an icon or a thumbnail: the heap serves it well.
// From here on the heap maps each picture afresh, as this does, but gives it
// back at once (until it has seen a few such), so that the next is fresh too.
constexpr size_t kLargeBytes = size_t{256} << 10;
// Blocks start on a huge-page boundary, so that the kernel can back them
// with 2 MiB pages: one fault, one mapping, where 4 KiB pages take 512.
constexpr size_t kHugePage = size_t{2} << 20;
// What is kept for the next picture once its picture is gone: enough for a
// page, its fitted copy and a surface, so that a page turn finds all three.
// A block is only kept while all kept blocks stay under the byte limit, so
// a giant page's memory goes back at once.
constexpr size_t kKeptBlocks = 4;
constexpr size_t kKeptBytes = size_t{160} << 20;

struct Block {
    void* start;
    size_t bytes;
    bool keep;  // kept for the next picture once this one is gone
};

class BlockPool {
  public:
    void* Take(size_t bytes, bool keep);
    void Give(void* start);

  private:
    static void* Map(size_t bytes);
    void KeepWithinLimits();

    std::mutex mutex_;
    std::vector<Block> inUse_;
    std::vector<Block> kept_;  // oldest first
};

BlockPool& Pool() {
    static BlockPool* pool = new BlockPool;  // never destroyed: pictures may outlive statics
    return *pool;
}

size_t RoundToSystemPage(size_t bytes) {
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

// A fresh mapping of exactly `bytes` (whole system pages) on a huge-page
// boundary, already backed: the kernel maps it in at once, which is many
// times cheaper than faulting it in page by page as the decoder writes.
void* BlockPool::Map(size_t bytes) {
    void* reserved = mmap(nullptr, bytes + kHugePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (reserved == MAP_FAILED) return nullptr;
    const auto base = reinterpret_cast<uintptr_t>(reserved);
    const uintptr_t aligned = (base + kHugePage - 1) & ~(uintptr_t{kHugePage} - 1);
    if (aligned > base) munmap(reserved, aligned - base);
    const uintptr_t end = base + bytes + kHugePage;
    if (end > aligned + bytes)
        munmap(reinterpret_cast<void*>(aligned + bytes), end - aligned - bytes);
    void* start = reinterpret_cast<void*>(aligned);
    madvise(start, bytes, MADV_HUGEPAGE);
    madvise(start, bytes, MADV_POPULATE_WRITE);
    return start;
}

void* BlockPool::Take(size_t bytes, bool keep) {
    bytes = RoundToSystemPage(bytes);
    {
        std::lock_guard lock(mutex_);
        // The smallest kept block that holds the picture, unless it is more
        // than twice as large: a page's block is not tied up by a thumbnail.
        auto best = kept_.end();
        for (auto block = kept_.begin(); block != kept_.end(); ++block)
            if (block->bytes >= bytes && block->bytes / 2 <= bytes &&
                (best == kept_.end() || block->bytes < best->bytes))
                best = block;
        if (best != kept_.end()) {
            inUse_.push_back({best->start, best->bytes, keep});
            void* start = best->start;
            kept_.erase(best);
            return start;
        }
    }
    void* start = Map(bytes);
    if (start == nullptr) return nullptr;
    std::lock_guard lock(mutex_);
    inUse_.push_back({start, bytes, keep});
    return start;
}

void BlockPool::Give(void* start) {
    std::lock_guard lock(mutex_);
    auto block = std::find_if(inUse_.begin(), inUse_.end(),
                              [start](const Block& used) { return used.start == start; });
    if (block == inUse_.end()) return;
    if (block->keep)
        kept_.push_back(*block);
    else
        munmap(block->start, block->bytes);
    inUse_.erase(block);
    KeepWithinLimits();
}

void BlockPool::KeepWithinLimits() {
    size_t keptBytes = 0;
    for (const Block& block : kept_) keptBytes += block.bytes;
    while (!kept_.empty() && (kept_.size() > kKeptBlocks || keptBytes > kKeptBytes)) {
        keptBytes -= kept_.front().bytes;
        munmap(kept_.front().start, kept_.front().bytes);
        kept_.erase(kept_.begin());
    }
}

void GiveBack(void* start) {
    Pool().Give(start);
}

}  // namespace

QImage NewPixelImage(int width, int height, QImage::Format format, PixelReuse reuse) {
    if (width <= 0 || height <= 0 || format == QImage::Format_Invalid) return QImage();
    const int bitsPerPixel = QImage::toPixelFormat(format).bitsPerPixel();
    // Rows padded to 4 bytes, as the toolkit's own pictures are.
    const int64_t bytesPerLine = (int64_t{width} * bitsPerPixel + 31) / 32 * 4;
    const int64_t bytes = bytesPerLine * height;
    if (bytes < static_cast<int64_t>(kLargeBytes)) return QImage(width, height, format);
    void* start = Pool().Take(static_cast<size_t>(bytes), reuse == PixelReuse::ByTheNextPicture);
    if (start == nullptr) return QImage();
    return QImage(static_cast<uchar*>(start), width, height, static_cast<qsizetype>(bytesPerLine),
                  format, &GiveBack, start);
}
