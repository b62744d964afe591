// bench.h: what the benchmarks share: the count of heap allocations made by the whole program.
#pragma once

// Heap allocations through operator new since the program started (bench_routing.cpp).
long benchAllocationCount();
