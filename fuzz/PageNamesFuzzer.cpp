// Any names through the rules that pick and order a book's pages. The input
// is split at line breaks into three names; properties that must hold for
// any names are checked, and a violation aborts:
//   - the natural order is a strict total order: no name is less than an
//     equal one, never both a < b and b < a, two different names are always
//     ordered, and a < b < c gives a < c (sorting relies on all of it);
//   - IsPageName says what its rule says, read plainly.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "unpack/NaturalOrder.h"
#include "unpack/PageRule.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

std::array<std::string, 3> SplitIntoNames(std::string_view input) {
    std::array<std::string, 3> names;
    size_t name = 0;
    for (char c : input) {
        if (c == '\n' && name + 1 < names.size())
            ++name;
        else
            names[name] += c;
    }
    return names;
}

// The rule as written: what follows the last "." is "jpg" or "jpeg" in any
// ASCII case, and a Mac's "._" metadata files are not pages.
bool PageByItsRule(const std::string& name) {
    if (name.rfind("._", 0) == 0) return false;
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string extension;
    for (char c : name.substr(dot + 1))
        extension += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return extension == "jpg" || extension == "jpeg";
}

void CheckPair(const std::string& a, const std::string& b) {
    const bool less = NaturalLess(a, b);
    const bool greater = NaturalLess(b, a);
    Require(!(less && greater));
    Require(a == b || less || greater);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto names = SplitIntoNames(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::string& name : names) {
        // A copy, so that equal names in different places are compared.
        const std::string same = name;
        Require(!NaturalLess(name, same));
        Require(IsPageName(name) == PageByItsRule(name));
    }
    CheckPair(names[0], names[1]);
    CheckPair(names[1], names[2]);
    CheckPair(names[0], names[2]);
    // Every order of the three, so that each may play a, b and c.
    std::array<int, 3> order = {0, 1, 2};
    do {
        const std::string& a = names[order[0]];
        const std::string& b = names[order[1]];
        const std::string& c = names[order[2]];
        if (NaturalLess(a, b) && NaturalLess(b, c)) Require(NaturalLess(a, c));
    } while (std::next_permutation(order.begin(), order.end()));
    return 0;
}
