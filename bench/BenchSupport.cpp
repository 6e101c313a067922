/*
 * Shared helpers for the benchmarks: a generated comic archive in the working folder's bench-data,
 * a run of the 7zz extractor, a plain TurboJPEG decode of one file, readings of the steady clock,
 * and the median of a sample. The archive is made on first use and found by its name afterwards,
 * so later runs read the same file.
 */
#include "BenchSupport.h"

#include <turbojpeg.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "SampleComic.h"
#include "support/ChildProcess.h"

std::string BenchComic(int pages) {
    std::filesystem::path folder = std::filesystem::current_path() / "bench-data";
    std::filesystem::create_directories(folder);
    const std::string count = std::to_string(pages);
    const std::string name = "comic" + count + ".cbz";
    std::string archive = (folder / name).string();
    // Only the name is checked, so an existing comic200.cbz is reused as it stands, and a
    // different page count gets a file of its own.
    if (!std::filesystem::exists(archive)) MakeSampleComic(archive, pages);
    return archive;
}

void ExtractWithSevenZip(const std::string& archive, const std::string& folder) {
    ChildProcess({"7zz", "x", "-o" + folder, "-spd", "-y", archive}, InheritedEnvironment()).Wait();
}

void DecodeJpegFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    tjhandle handle = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    tjDecompressHeader3(handle, bytes.data(), bytes.size(), &width, &height, &subsampling,
                        &colourspace);
    // TJPF_BGRX takes four bytes a pixel, so the pitch below is width * 4; a 1800 x 2700 page
    // needs 19,440,000 bytes.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    tjDecompress2(handle, bytes.data(), bytes.size(), pixels.data(), width, width * 4, height,
                  TJPF_BGRX, 0);
    tjDestroy(handle);
}

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

int64_t NowNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // For an even count this is the upper of the two middle values: {1, 2, 3, 4} gives 3.
    return values[values.size() / 2];
}
