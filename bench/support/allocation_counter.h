#pragma once
// Counts the heap allocations of this process (malloc, calloc, realloc and everything built on
// them, operator new included) so a benchmark can report how many one operation makes.
//
// The counting replaces the C library's malloc family in the benchmark binary; under
// AddressSanitizer, which owns those functions, nothing is counted and Available() is false.

#include <cstdint>

namespace allocation_counter {

bool Available();
// Allocations made by this process so far.
std::uint64_t Count();

}  // namespace allocation_counter
