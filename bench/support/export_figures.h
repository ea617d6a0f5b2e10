#pragma once
// The export benchmarks' common loop: one export to memory per iteration,
// timed without what the loop measures besides, and the figures it reports
// next to the time (file size, the export's heap peak, peak resident size).

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "module/vk_ifc_export_impl.h"

namespace vkbench {

struct ExportFigures {
  std::size_t fileBytes = 0;
  double exportHeapMB = 0.0;
  // The last export's file, for counting what it holds.
  std::string text;
};

// Exports once per iteration, quietly; the last export's figures. The text
// of the export before is let go untimed before each export, so that it
// weighs on neither the time nor the heap peak.
ExportFigures timeExports(benchmark::State& state, WQ_IFCEXPORT::VkIfcExportImpl& exporter);
// The counters file_MB, export_heap_MB and peak_rss_MB.
void reportExportFigures(benchmark::State& state, const ExportFigures& figures);
// How often what occurs in text (occurrences that do not overlap).
std::size_t occurrences(std::string_view text, std::string_view what);

}  // namespace vkbench
