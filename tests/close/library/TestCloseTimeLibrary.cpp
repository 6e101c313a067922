// A close-time library for tests: answers what the test set and remembers
// how it was called.
#include "TestCloseTimeLibrary.h"

#include <string>

#include "zurari/zurari.h"

namespace {

int result = 0;
int calls = 0;
uintptr_t lastWindow = 0;
std::string lastName;
std::string lastUrl;
void (*probe)() = nullptr;

// The test's strings are ASCII; anything else shows as '?'.
std::string Narrow(const char16_t* text) {
    std::string narrow;
    for (; text != nullptr && *text != 0; ++text)
        narrow.push_back(*text < 0x80 ? static_cast<char>(*text) : '?');
    return narrow;
}

}  // namespace

extern "C" {

int zurari_show(uintptr_t window, const char16_t* name, const char16_t* url) {
    ++calls;
    lastWindow = window;
    lastName = Narrow(name);
    lastUrl = Narrow(url);
    if (probe != nullptr) probe();
    return result;
}

void close_time_test_set_result(int value) {
    result = value;
}
int close_time_test_calls() {
    return calls;
}
uintptr_t close_time_test_last_window() {
    return lastWindow;
}
const char* close_time_test_last_name() {
    return lastName.c_str();
}
const char* close_time_test_last_url() {
    return lastUrl.c_str();
}
void close_time_test_set_probe(void (*callback)()) {
    probe = callback;
}
}
