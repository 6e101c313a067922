// The cover thumbnailer: file managers run it on every comic a folder holds
// to show the book's cover instead of a generic icon. It opens no window and
// links no window code, so that it starts in a few milliseconds.

#include <cstdio>
#include <string>
#include <vector>

#include "system/RandomAccessFile.h"
#include "system/WholeFile.h"
#include "thumbnail/CoverThumbnail.h"
#include "thumbnail/ThumbnailRequest.h"

namespace {

constexpr char kProgram[] = "panelvue-thumbnailer";
constexpr char kUsage[] =
    "Usage: panelvue-thumbnailer -s SIZE COMIC OUTPUT\n"
    "Writes the cover of COMIC (a .cbz file's path or file:// URI) to OUTPUT as a PNG\n"
    "whose longer side is SIZE pixels.\n";
// The thumbnail is the user's own data, kept private as the thumbnail
// cache's files are.
constexpr unsigned kOutputPermissions = 0600;

enum ExitStatus { kMade = 0, kNoCover = 1, kBadUsage = 2 };

const char* Reason(CoverOutcome outcome) {
    switch (outcome) {
        case CoverOutcome::NotAnArchive:
            return "not a comic archive that can be read";
        case CoverOutcome::NoPage:
            return "the comic holds no page";
        case CoverOutcome::PageUnreadable:
            return "the first page cannot be read";
        case CoverOutcome::Made:
            break;
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    for (const std::string& argument : arguments)
        if (argument == "-h" || argument == "--help") {
            std::fputs(kUsage, stdout);
            return kMade;
        }
    std::string error;
    const std::optional<ThumbnailRequest> request = ThumbnailRequest::Parse(arguments, &error);
    if (!request) {
        std::fprintf(stderr, "%s: %s\n%s", kProgram, error.c_str(), kUsage);
        return kBadUsage;
    }
    const RandomAccessFile archive(request->input);
    const CoverThumbnail cover = MakeCoverThumbnail(archive, request->size);
    if (cover.outcome != CoverOutcome::Made) {
        std::fprintf(stderr, "%s: %s: %s\n", kProgram, request->input.c_str(),
                     Reason(cover.outcome));
        return kNoCover;
    }
    if (!WriteWholeFile(request->output, cover.png, kOutputPermissions)) {
        std::fprintf(stderr, "%s: %s: cannot write the thumbnail\n", kProgram,
                     request->output.c_str());
        return kNoCover;
    }
    return kMade;
}
