// Exporting a type whose symbol nests two instances of the symbol below at
// each level (2^levels paths through the symbols): the time and the file
// must grow linearly with the levels, as each symbol is written once and
// mapped by its instances. The model is read once, outside the timing.

#include <benchmark/benchmark.h>

#include "hv/vk_hv_model_reader.h"
#include "kernel/vk_rx_object_impl.h"
#include "module/vk_ifc_export_impl.h"
#include "support/export_figures.h"
#include "synthetic_building.h"

using namespace WQ_IFCEXPORT;

namespace {

void BM_ExportNestedSymbols(benchmark::State& state) {
  const int levels = static_cast<int>(state.range(0));
  const VkSmartPtr<VkHvDatabase> database = vkhvReadModelText(vkhvGenerateNestedSymbols(levels), L"nested.json");
  const auto exporter = VkRxObjectImpl<VkIfcExportImpl>::createObject();
  exporter->options().m_Database = database;
  exporter->options().m_FileVersion = static_cast<int>(state.range(1));
  const vkbench::ExportFigures figures = vkbench::timeExports(state, *exporter);
  state.counters["levels"] = levels;
  vkbench::reportExportFigures(state, figures);
}

}  // namespace

BENCHMARK(BM_ExportNestedSymbols)
    ->ArgsProduct({{5, 10, 15, 20}, {4, 9, 10, 11}})
    ->Unit(benchmark::kMillisecond);
