/*
 * Makes a zip comic whose one page unpacks to `size` zero bytes. ftruncate grows an empty file
 * without writing any blocks, 7zz packs it from inside its folder so the entry is plain page.jpg,
 * and the unpacked folder is then removed.
 */
#include "support/BombComic.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "support/ShellCommand.h"

std::string WriteBombComic(const std::string& folder, uint64_t size) {
    const std::string content = folder + "/content";
    std::filesystem::create_directories(content);
    const int fd = open((content + "/page.jpg").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    const bool sized = fd >= 0 && ftruncate(fd, static_cast<off_t>(size)) == 0;
    if (fd >= 0) close(fd);
    if (!sized) throw std::runtime_error("cannot make the sparse page");
    const std::string archive = folder + "/comic.cbz";
    if (RunShell("cd " + ShellQuote(content) + " && 7zz a -tzip -mx1 -bso0 -bsp0 " +
                 ShellQuote(archive) + " page.jpg >/dev/null") != 0)
        throw std::runtime_error("7zz could not make the bomb");
    std::filesystem::remove_all(content);
    return archive;
}
