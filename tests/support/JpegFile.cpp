#include "support/JpegFile.h"

#include <turbojpeg.h>

#include <stdexcept>
#include <vector>

#include "support/FileBytes.h"

namespace {

// JFIF APP0 with the density in dots per inch (units 1).
std::string JfifSegment(int dpiX, int dpiY, int units) {
    std::string s = {'\xFF', '\xE0', 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, static_cast<char>(units)};
    s += static_cast<char>(dpiX >> 8);
    s += static_cast<char>(dpiX & 0xFF);
    s += static_cast<char>(dpiY >> 8);
    s += static_cast<char>(dpiY & 0xFF);
    s += std::string{0, 0};
    return s;
}

}  // namespace

void WriteJpeg(const std::string& path, int width, int height, uint32_t rgb, int dpiX, int dpiY,
               int densityUnits) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = (rgb >> 16) & 0xFF;
        pixels[i + 1] = (rgb >> 8) & 0xFF;
        pixels[i + 2] = rgb & 0xFF;
    }
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    if (tjCompress2(handle, pixels.data(), width, 0, height, TJPF_RGB, &jpeg, &size, TJSAMP_444, 95,
                    0) != 0) {
        tjDestroy(handle);
        throw std::runtime_error("tjCompress2 failed");
    }
    std::string bytes(reinterpret_cast<char*>(jpeg), size);
    tjFree(jpeg);
    tjDestroy(handle);
    if (dpiX > 0 && dpiY > 0) {
        // Replace the encoder's own APP0 (right after SOI) or insert ours.
        std::string app0 = JfifSegment(dpiX, dpiY, densityUnits);
        if (bytes.size() > 4 && static_cast<unsigned char>(bytes[3]) == 0xE0) {
            size_t len =
                (static_cast<unsigned char>(bytes[4]) << 8) | static_cast<unsigned char>(bytes[5]);
            bytes.replace(2, 2 + len, app0);
        } else {
            bytes.insert(2, app0);
        }
    }
    WriteFileBytes(path, bytes);
}
