#pragma once
// Counts every heap allocation made through operator new in the benchmark program, so a benchmark can tell how
// many allocations a piece of work makes.
namespace quibb::bench {

// Allocations made so far by the whole program.
long Allocations();

}  // namespace quibb::bench
