// Build tool: draws the program's SVG icon as a PNG of one size, for the
// desktop's icon theme and for launchers that take no SVG.
//   render_app_icon <icon.svg> <pixels> <out.png>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

#include "graphics/SvgRendering.h"

namespace {

bool ReadWhole(const std::filesystem::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.good() || in.eof();
}

// Through a file beside the target, renamed over it once complete: a run that
// stops halfway leaves no truncated PNG that the build would take as done.
bool WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) return false;
    const std::filesystem::path partial = path.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(partial, error);
            return false;
        }
    }
    std::filesystem::rename(partial, path, error);
    return !error;
}

bool ParsePixels(const std::string& text, int& pixels) {
    try {
        size_t used = 0;
        pixels = std::stoi(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    int pixels = 0;
    if (argc != 4 || !ParsePixels(argv[2], pixels)) {
        std::fprintf(stderr, "usage: %s <icon.svg> <pixels> <out.png>\n", argv[0]);
        return 2;
    }
    std::string svg;
    if (!ReadWhole(argv[1], svg) || svg.empty()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    const std::string png = RenderSvgAsPng(svg, pixels);
    if (png.empty()) {
        std::fprintf(stderr, "%s: %s cannot be drawn at %d pixels\n", argv[0], argv[1], pixels);
        return 1;
    }
    if (!WriteWhole(argv[3], png)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return 1;
    }
    return 0;
}
