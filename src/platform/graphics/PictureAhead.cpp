/*
 * Keeps at most one decoded picture in a single slot, together with the stat identity of its file,
 * and remembers the largest size pages are expected to be shown at. One mutex guards both. Keep
 * replaces the slot, Drop empties it, and Take empties it for a matching path, handing the picture
 * back only if the file still stats the same. A picture that is replaced, dropped or refused is
 * destroyed after the lock is released.
 */
#include "graphics/PictureAhead.h"

#include <sys/stat.h>

#include <mutex>
#include <optional>

namespace {

struct FileIdentity {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;

    // Equal only when device, inode, size and both parts of the modification time all match.
    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat facts {};
    // A path that cannot be stat'ed gets no identity, so Take will later refuse the picture kept
    // for it.
    if (stat(path.c_str(), &facts) != 0) return std::nullopt;
    return FileIdentity{facts.st_dev, facts.st_ino, facts.st_size, facts.st_mtim};
}

struct Kept {
    std::string path;
    std::optional<FileIdentity> identity;
    std::unique_ptr<Image::Picture> picture;
};

std::mutex keptMutex;
Kept kept;
PictureSize largestShown;  // empty while not known

}  // namespace

void PictureAhead::Keep(const std::string& path, std::unique_ptr<Image::Picture> picture) {
    std::optional<FileIdentity> identity = IdentityOf(path);
    std::unique_ptr<Image::Picture> previous;
    {
        std::lock_guard lock(keptMutex);
        // The old picture is moved out so that it is freed after the lock is released, not while
        // it is held.
        previous = std::move(kept.picture);
        kept = Kept{path, identity, std::move(picture)};
    }
}

std::unique_ptr<Image::Picture> PictureAhead::Take(const std::string& path) {
    Kept taken;
    {
        std::lock_guard lock(keptMutex);
        if (kept.picture == nullptr || kept.path != path) return nullptr;
        // The slot is emptied before the identity check, so a picture of a changed file is let go
        // rather than left kept.
        taken = std::move(kept);
        kept = Kept{};
    }
    // The file is stat'ed again outside the lock.
    if (!taken.identity || IdentityOf(path) != taken.identity) return nullptr;
    return std::move(taken.picture);
}

void PictureAhead::Drop() {
    std::unique_ptr<Image::Picture> dropped;
    // Declared before the lock, so the dropped picture is destroyed after the lock is released.
    std::lock_guard lock(keptMutex);
    dropped = std::move(kept.picture);
    kept = Kept{};
}

void PictureAhead::ExpectShownWithin(PictureSize largest) {
    std::lock_guard lock(keptMutex);
    largestShown = largest;
}

ShownSize PictureAhead::LargestShown() {
    std::lock_guard lock(keptMutex);
    // An empty size means none was given yet, so the whole picture is allowed.
    return largestShown.IsEmpty() ? ShownSize::Whole() : ShownSize::FittedInto(largestShown);
}
