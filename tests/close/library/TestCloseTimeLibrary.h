#pragma once

// What the test's close-time library lets a test set and see. The library
// answers every call with the result set last (0 at first) and keeps what it
// was called with.
#include <cstdint>
#include <string>

extern "C" {
void close_time_test_set_result(int result);
int close_time_test_calls();
uintptr_t close_time_test_last_window();
// The last name and address, as UTF-8.
const char* close_time_test_last_name();
const char* close_time_test_last_url();
// Called inside each call, before it answers; null for nothing.
void close_time_test_set_probe(void (*probe)());
}
