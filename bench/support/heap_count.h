#pragma once
// What the export benchmarks measure besides time: the bytes the program
// holds through operator new (this library replaces it) and their most since
// the last reset, so the export's own memory can be told from the model's,
// and the process's peak resident size.

#include <cstddef>

struct BenchHeapCount {
  std::size_t current = 0;
  std::size_t peak = 0;
};
BenchHeapCount& benchHeap();

// The process's peak resident size in MB.
double benchPeakResidentMB();
