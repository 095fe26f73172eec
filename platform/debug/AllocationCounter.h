#pragma once
// Counts the program's heap allocations (every global operator new). Defined by the counting
// library `pd_allocation_counter`, which only tests and benchmarks link.
namespace pd::AllocationCounter {

// Allocations since the program started.
long Count();

}  // namespace pd::AllocationCounter
