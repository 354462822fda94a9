#pragma once

namespace kq {

// Building the window touches about ten megabytes of fresh memory, page by page. Where each page fault is
// dear (virtual machines, where the faults were a third of the start-up), asking for large pages makes that
// a handful of faults. On Linux with the GNU C library this grows the heap in one 16 MB step advised for
// transparent huge pages and keeps blocks up to 32 MB (the window's backing store among them) in that
// heap; elsewhere, or where the system offers no large pages, the allocations behave as before.
// Call it first thing in main(), before the first large allocation.
void prepareStartupHeap();

} // namespace kq
