#pragma once

#include <QImage>
#include <cstdint>
#include <string>

#include "support/JpegEdits.h"

// Picture files made in memory for the image and drawing tests (their JPEG
// edits are in JpegEdits.h).

// A Format_RGB32 image of one colour (0xRRGGBB).
QImage SolidImage(int width, int height, uint32_t rgb);

// The image as a JPEG (4:4:4, quality 95, the encoder's own JFIF header).
std::string EncodeJpeg(const QImage& image);

// The image as a progressive JPEG (4:2:0, quality 95): ten scans.
std::string EncodeProgressiveJpeg(const QImage& image);

// A JPEG of one grey level, with a single channel.
std::string EncodeGreyJpeg(int width, int height, uint8_t grey);

// A CMYK JPEG of one colour, the channels stored exactly as given.
std::string EncodeCmykJpeg(int width, int height, uint8_t c, uint8_t m, uint8_t y, uint8_t k);

// The image as a PNG, fast to write (low compression).
std::string EncodePng(const QImage& image);

// A 16-bit RGBA PNG of transparent black with every row present, compressed
// a row at a time: 14000 x 14000 takes about 1.5 MB, though 1.5 GB decoded.
std::string EncodeBlankRgba64Png(int width, int height);

// The PNG without one chunk type, e.g. "pHYs" (its density).
std::string WithoutPngChunk(const std::string& png, const std::string& type);
