#pragma once

#include <cstddef>

// For a short-lived program about to allocate `bytes` and exit: the heap grows
// once by that much, mapped in one call, and keeps what is freed.
// Touching fresh memory otherwise costs a page fault every 4 KiB, and on a
// virtual machine a fault costs more than decoding the page's worth of
// data; the thumbnailer touched some 500 pages and spent a third of its time
// in them. Every later allocation up to that size, the libraries' own
// included, comes from memory already mapped. Does nothing where the
// system cannot map ahead.
void PrefaultHeap(size_t bytes);
