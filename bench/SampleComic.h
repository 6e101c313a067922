#pragma once

#include <string>

// Makes a comic that looks like a real one to a decoder: pages of drawn
// panels, gradients, lettering and screen-tone noise, JPEG quality 85 with
// colour halved as cameras and scanners save it, stored in a zip archive by
// 7-Zip (pages do not compress), by the tests' comic maker. Returns the
// archive path.
std::string MakeSampleComic(const std::string& archive, int pageCount, int pageWidth = 1800,
                            int pageHeight = 2700);

// The bytes of page `index` of such a comic, a JPEG of `width` x `height`:
// the tests hold the reader's reduced decode of these to the whole one.
std::string SamplePageJpeg(int index, int width, int height);
