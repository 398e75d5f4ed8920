#pragma once
// Counts every heap allocation made through operator new in the benchmark program, in all and per thread, so a
// benchmark can tell how many allocations a piece of work makes.
namespace quibb::bench {

// Allocations made so far by the whole program.
long Allocations();
// Allocations made so far by the calling thread (the main thread's, apart from the workers').
long ThreadAllocations();

}  // namespace quibb::bench
