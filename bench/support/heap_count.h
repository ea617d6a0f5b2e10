#pragma once
// What the export benchmarks measure besides time: the bytes the program
// holds through operator new (replaced by this library for the whole
// executable that links it) with their most since the last reset, and the
// process's peak resident size. Also a message callback that prints nothing.

#include <cstddef>

namespace vkbench {

struct HeapCount {
  std::size_t current = 0;
  std::size_t peak = 0;
};
HeapCount& heap();

// The most the process has held resident, in MB (the model text and the database included).
double peakResidentMB();

// A message callback that keeps the export quiet.
int quiet(const wchar_t*, ...);

}  // namespace vkbench
