/*
 * Writes a solid-colour JPEG to disk, swapping in a JFIF density header only when both densities
 * are positive; otherwise the encoder's own header stays.
 */
#include "support/JpegFile.h"

#include "support/FileBytes.h"
#include "support/JpegEdits.h"
#include "support/JpegEncoder.h"

void WriteJpeg(const std::string& path, int width, int height, uint32_t rgb, int dpiX, int dpiY,
               int densityUnits) {
    const std::string jpeg = SolidJpeg(width, height, rgb);
    WriteFileBytes(path,
                   dpiX > 0 && dpiY > 0 ? WithJfifDensity(jpeg, densityUnits, dpiX, dpiY) : jpeg);
}
