#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The comic of `pages` pages the benchmarks read (200 unless told), made once
// in the build folder.
std::string BenchComic(int pages = 200);

// Runs the bare extractor on an archive into a folder, as a user would at a shell.
void ExtractWithSevenZip(const std::string& archive, const std::string& folder);

// Decodes one JPEG file with TurboJPEG into 32-bit pixels, as plainly as it can be done.
void DecodeJpegFile(const std::string& path);

// Milliseconds on the monotonic clock.
double NowMs();

// Nanoseconds on the monotonic clock, as the reader's trace gives them.
int64_t NowNs();

double Median(std::vector<double> values);
