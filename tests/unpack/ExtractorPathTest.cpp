#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "unpack/ExtractorRun.h"

namespace {

TEST(ExtractorPathTest, IsCoreSevenZipBesideTheRunningExecutable) {
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(ExtractorPath(), executable.parent_path().string() + "/core/7z");
    // The build puts the extractor there, for the program and for these tests.
    EXPECT_EQ(access(ExtractorPath().c_str(), X_OK), 0) << ExtractorPath();
}

}  // namespace
