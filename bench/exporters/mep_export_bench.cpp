// Exporting a generated MEP model: duct systems of connected segments and
// fittings (vkhvGenerateSyntheticMep), 100 systems, for growing numbers of
// pieces. Time per run and pieces per second (the time must grow linearly
// with the pieces: every connector lookup and the joint bookkeeping are
// hashed or ordered look-ups, never scans), the number of ports written,
// the most memory the export holds besides the database, and the process's
// peak resident size (the generated text and the database included).

#include <benchmark/benchmark.h>

#include <string>

#include "hv/vk_hv_model_reader.h"
#include "kernel/vk_rx_object_impl.h"
#include "module/vk_ifc_export_impl.h"
#include "support/export_figures.h"
#include "synthetic_mep.h"

using namespace WQ_IFCEXPORT;

namespace {

constexpr int kSystems = 100;

void BM_ExportMepModelOf100Systems(benchmark::State& state) {
  const int pieces = static_cast<int>(state.range(0));
  const VkSmartPtr<VkHvDatabase> database =
      vkhvReadModelText(vkhvGenerateSyntheticMep(pieces, kSystems), L"benchmark.json");
  const auto exporter = VkRxObjectImpl<VkIfcExportImpl>::createObject();
  exporter->options().m_Database = database;
  exporter->options().m_FileVersion = 10;
  const vkbench::ExportFigures figures = vkbench::timeExports(state, *exporter);
  state.counters["pieces"] = pieces;
  state.counters["pieces_per_s"] =
      benchmark::Counter(static_cast<double>(pieces), benchmark::Counter::kIsIterationInvariantRate);
  vkbench::reportExportFigures(state, figures);
  state.counters["ports"] = static_cast<double>(vkbench::occurrences(figures.text, "IFCDISTRIBUTIONPORT("));
  state.counters["joints"] = static_cast<double>(vkbench::occurrences(figures.text, "IFCRELCONNECTSPORTS("));
}

}  // namespace

BENCHMARK(BM_ExportMepModelOf100Systems)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
