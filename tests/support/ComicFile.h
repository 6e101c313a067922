#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A page of one colour: its picture's size and its colour, 0xRRGGBB.
struct SolidPage {
    int width = 0;
    int height = 0;
    uint32_t rgb = 0;
};

// The one comic maker of the tests, their helper programs and the
// benchmarks. Writes the comic `archive` of `pageCount` pages, page(i) giving
// page i's file bytes (a JPEG, or anything a test needs), named page001.jpg,
// page002.jpg, ... in their order (the benchmarks read pages by these names)
// and packed, stored, by the system's 7-Zip, as comics are made. One page is
// held at a time, however many there are. Returns the archive's absolute
// path; throws std::runtime_error when a page or the archive cannot be
// written.
std::string WriteComic(const std::string& archive, int pageCount,
                       const std::function<std::string(int index)>& page);

// The same with pages of one colour each.
std::string WriteComic(const std::string& archive, const std::vector<SolidPage>& pages);

// `count` pages of one size, their colours taken from `colours` in turn.
std::vector<SolidPage> SolidPages(int count, int width, int height,
                                  const std::vector<uint32_t>& colours);
