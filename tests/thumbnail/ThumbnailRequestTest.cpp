/*
 * Runs ThumbnailRequest::Parse on each command line and compares the result with an expected
 * request, or expects a refusal with a non-empty error. The cases cover the size before and after
 * the file names, file URIs decoded to paths, and refusals of bad sizes, hosts, escapes, options
 * and file counts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "thumbnail/ThumbnailRequest.h"

namespace {

// One command line and what Parse must make of it. name becomes the test's name in the listing, so
// it must be a valid identifier, unique among the cases.
struct RequestCase {
    const char* name;
    std::vector<std::string> arguments;
    // Nothing when the command line must be refused.
    std::optional<ThumbnailRequest> expected;
};

ThumbnailRequest Request(int size, std::string input, std::string output) {
    return ThumbnailRequest{size, std::move(input), std::move(output)};
}

class ThumbnailRequestTest : public testing::TestWithParam<RequestCase> {};

TEST_P(ThumbnailRequestTest, ReadsWhatFileManagersPass) {
    const RequestCase& c = GetParam();
    std::string error;
    const std::optional<ThumbnailRequest> request = ThumbnailRequest::Parse(c.arguments, &error);
    // Asserted rather than expected, so a mismatch stops before c.expected or request is
    // dereferenced. The parser's error is printed to show why a line was refused.
    ASSERT_EQ(request.has_value(), c.expected.has_value()) << error;
    if (!request) {
        EXPECT_FALSE(error.empty()) << "a refusal says why";
        return;
    }
    EXPECT_EQ(request->size, c.expected->size);
    EXPECT_EQ(request->input, c.expected->input);
    EXPECT_EQ(request->output, c.expected->output);
}

// Sizes up to 4096 are accepted; 4097, 0, -5 and 128px are refused. In FileUriDecoded, %20, %22,
// %24 and %27 become space, quote, dollar and apostrophe. In BytesThatAreNoUtf8, %FF becomes the
// single byte 0xFF.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ThumbnailRequestTest,
    testing::Values(
        RequestCase{"PathAsGiven",
                    {"-s", "256", "/c/a b.cbz", "/t/o.png"},
                    Request(256, "/c/a b.cbz", "/t/o.png")},
        RequestCase{"SizeAfterTheFiles",
                    {"/c/a.cbz", "/t/o.png", "--size", "128"},
                    Request(128, "/c/a.cbz", "/t/o.png")},
        RequestCase{"FileUriDecoded",
                    {"-s", "128", "file:///c/a%20%22b%22%20%24HOME%27s.cbz", "o.png"},
                    Request(128, "/c/a \"b\" $HOME's.cbz", "o.png")},
        RequestCase{"LocalhostUri",
                    {"-s", "128", "file://localhost/c/a.cbz", "o.png"},
                    Request(128, "/c/a.cbz", "o.png")},
        RequestCase{"BytesThatAreNoUtf8",
                    {"-s", "1", "file:///c/%FF.cbz", "o.png"},
                    Request(1, "/c/\xFF.cbz", "o.png")},
        RequestCase{
            "LargestSize", {"-s", "4096", "a.cbz", "o.png"}, Request(4096, "a.cbz", "o.png")},
        RequestCase{"OtherHost", {"-s", "128", "file://server/c/a.cbz", "o.png"}, std::nullopt},
        RequestCase{"EscapedNul", {"-s", "128", "file:///c/a%00.cbz", "o.png"}, std::nullopt},
        RequestCase{"CutEscape", {"-s", "128", "file:///c/a%2", "o.png"}, std::nullopt},
        RequestCase{"NoSize", {"a.cbz", "o.png"}, std::nullopt},
        RequestCase{"SizeMissing", {"a.cbz", "o.png", "-s"}, std::nullopt},
        RequestCase{"ZeroSize", {"-s", "0", "a.cbz", "o.png"}, std::nullopt},
        RequestCase{"SizeTooLarge", {"-s", "4097", "a.cbz", "o.png"}, std::nullopt},
        RequestCase{"SizeWithUnits", {"-s", "128px", "a.cbz", "o.png"}, std::nullopt},
        RequestCase{"NegativeSize", {"-s", "-5", "a.cbz", "o.png"}, std::nullopt},
        RequestCase{"NoOutput", {"-s", "128", "a.cbz"}, std::nullopt},
        RequestCase{"ThreeFiles", {"-s", "128", "a.cbz", "b.cbz", "o.png"}, std::nullopt},
        RequestCase{"UnknownOption", {"-x", "-s", "128", "a.cbz", "o.png"}, std::nullopt}),
    [](const testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

}  // namespace
