#pragma once
// The command line's heap in large pages. An assembly touches from one to some ten megabytes of
// fresh memory, which the kernel otherwise hands out 4 KiB at a time, one fault each, and a
// fault is dear (on a virtual machine some ten microseconds: a 1 000-line source took a third
// of its run in them). Where the kernel gives large pages on request, the heap is grown once at
// the start from a large-page boundary and marked for them, so that one fault serves 2 MiB;
// elsewhere (or under a checker with its own allocator) nothing changes. Call it before the
// compilation allocates.
void use_large_heap_pages();
