#include "thumbnail/ThumbnailRequest.h"

#include <charconv>
#include <string_view>

namespace {

constexpr std::string_view kFileScheme = "file://";

// Returning -1 for a character that is no hex digit lets PathOfFileUri refuse the escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The path a file:// URI names, its %XX escapes decoded to the file name's
// bytes; nothing for another host, a bad escape or an escaped NUL.
std::optional<std::string> PathOfFileUri(std::string_view uri) {
    std::string_view rest = uri.substr(kFileScheme.size());
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost") return std::nullopt;
    // The path keeps its leading slash.
    rest.remove_prefix(slash);
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        // A query or fragment is refused rather than taken into the file name.
        if (rest[i] == '?' || rest[i] == '#') return std::nullopt;
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        // An escape needs two more characters: "%4" at the end makes i + 2 reach the size.
        if (i + 2 >= rest.size()) return std::nullopt;
        const int high = HexValue(rest[i + 1]), low = HexValue(rest[i + 2]);
        // Both digits are zero only for "%00", the escaped NUL. "%41" gives 4 << 4 | 1 = 0x41.
        if (high < 0 || low < 0 || (high | low) == 0) return std::nullopt;
        path += static_cast<char>(high << 4 | low);
        i += 2;
    }
    return path;
}

std::optional<int> ParseSize(std::string_view text) {
    int size = 0;
    // The whole text must be consumed: "12px" stops at 'p' and is refused. A value too large for
    // int comes back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (size < 1 || size > ThumbnailRequest::kMaxSize) return std::nullopt;
    return size;
}

}  // namespace

std::optional<ThumbnailRequest> ThumbnailRequest::Parse(const std::vector<std::string>& arguments,
                                                        std::string* error) {
    // The reason is written only when the caller passed somewhere to keep it.
    const auto fail = [&](std::string why) -> std::optional<ThumbnailRequest> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    ThumbnailRequest request;
    std::vector<std::string> files;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A later -s replaces an earlier one.
        if (argument == "-s" || argument == "--size") {
            if (i + 1 == arguments.size()) return fail("the size is missing after " + argument);
            const std::optional<int> size = ParseSize(arguments[++i]);
            if (!size)
                return fail("the size must be a whole number from 1 to " +
                            std::to_string(kMaxSize));
            request.size = *size;
        } else if (argument.size() > 1 && argument[0] == '-') {
            return fail("unknown option " + argument);
        } else {
            // A lone "-" lands here as a file, since the option test needs more than one
            // character.
            files.push_back(argument);
        }
    }
    // Zero is the unset default, as ParseSize never yields it.
    if (request.size == 0) return fail("no size was given (-s SIZE)");
    if (files.size() != 2) return fail("give one comic and one output file");
    request.input = files[0];
    if (request.input.compare(0, kFileScheme.size(), kFileScheme) == 0) {
        std::optional<std::string> path = PathOfFileUri(request.input);
        if (!path) return fail("the comic's URI names no local file");
        request.input = std::move(*path);
    }
    // The output is used as given, never decoded as a URI.
    request.output = files[1];
    return request;
}
