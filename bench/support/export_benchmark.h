#pragma once
// The timed loop of the export benchmarks: the database exported to memory
// once per iteration (messages silenced), with the counters every export
// benchmark reports: the elements given and their rate, the size of the
// file, the most memory the export held besides the database, and the
// process's peak resident size.

#include <benchmark/benchmark.h>

#include <string>

#include "hv/vk_hv_database.h"

// The text of the last file written.
std::string runExportBenchmark(benchmark::State& state, const VkSmartPtr<VkHvDatabase>& database,
                               int fileVersion, const char* elementsName, int elements);
