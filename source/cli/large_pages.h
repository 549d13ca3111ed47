#pragma once
// The command line's heap in large pages. A long source makes the assembler touch some ten
// megabytes of fresh memory, which the kernel otherwise hands out 4 KiB at a time, one fault
// each. Where the kernel gives large pages on request, the heap is grown once at the start and
// marked for them; elsewhere (or under a checker with its own allocator) nothing changes. Call
// it before the compilation allocates.
void use_large_heap_pages();
