#pragma once

#include <QImage>
#include <cstdint>
#include <string>

// Picture files made in memory for the image and drawing tests.

// A Format_RGB32 image of one colour (0xRRGGBB).
QImage SolidImage(int width, int height, uint32_t rgb);

// The image as a JPEG (4:4:4, quality 95, the encoder's own JFIF header).
std::string EncodeJpeg(const QImage& image);

// The image as a progressive JPEG (4:2:0, quality 95): ten scans.
std::string EncodeProgressiveJpeg(const QImage& image);

// The JPEG with its last scan written again `times` more times before the
// end marker, as a file made to keep a decoder busy is.
std::string WithLastScanRepeated(const std::string& jpeg, int times);

// A JPEG of one grey level, with a single channel.
std::string EncodeGreyJpeg(int width, int height, uint8_t grey);

// A CMYK JPEG of one colour, the channels stored exactly as given.
std::string EncodeCmykJpeg(int width, int height, uint8_t c, uint8_t m, uint8_t y, uint8_t k);

// The JPEG with its JFIF header replaced: `units` 0 (aspect ratio only),
// 1 (dots per inch) or 2 (dots per cm).
std::string WithJfifDensity(const std::string& jpeg, int units, int x, int y);

// The JPEG without its JFIF header.
std::string WithoutJfif(const std::string& jpeg);

// The JPEG's frame header (baseline or progressive) changed to claim another
// size; the data stays.
std::string WithClaimedSize(const std::string& jpeg, int width, int height);

// The image as a PNG, fast to write (low compression).
std::string EncodePng(const QImage& image);

// A 16-bit RGBA PNG of transparent black with every row present, compressed
// a row at a time: 14000 x 14000 takes about 1.5 MB, though 1.5 GB decoded.
std::string EncodeBlankRgba64Png(int width, int height);

// The PNG without one chunk type, e.g. "pHYs" (its density).
std::string WithoutPngChunk(const std::string& png, const std::string& type);
