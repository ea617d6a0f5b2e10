#pragma once
// The export benchmarks' common loop: one export to memory per iteration,
// timed without what the loop measures besides, and the figures it reports
// next to the time (file size, the export's heap peak, peak resident size).

#include <benchmark/benchmark.h>

#include <cstddef>

#include "module/vk_ifc_export_impl.h"

namespace vkbench {

struct ExportFigures {
  std::size_t fileBytes = 0;
  double exportHeapMB = 0.0;
};

// Exports once per iteration, quietly; the last export's figures.
ExportFigures timeExports(benchmark::State& state, WQ_IFCEXPORT::VkIfcExportImpl& exporter);
// The counters file_MB, export_heap_MB and peak_rss_MB.
void reportExportFigures(benchmark::State& state, const ExportFigures& figures);

}  // namespace vkbench
