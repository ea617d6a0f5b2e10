// The base quantities of a generated building of every element kind (walls
// with doors and windows, slabs, columns, beams, rooms): exported to IFC4
// with and without BaseQuantities, for growing sizes. The time per element
// must stay flat as the building grows: no quantity may walk the model for
// each element. The counters give the quantity sets and quantities written
// per element and the process's peak resident size.
//
// Peak memory is the process's: run one size per process, e.g.
//   farm-bench -- base_quantities_bench --benchmark_filter='elements:100000/quantities:1'

#include <benchmark/benchmark.h>

#include <string>

#include "every_kind_building.h"
#include "hv/vk_hv_model_reader.h"
#include "kernel/vk_rx_object_impl.h"
#include "module/vk_ifc_export_impl.h"
#include "support/export_figures.h"

using namespace WQ_IFCEXPORT;

namespace {

void BM_BaseQuantities(benchmark::State& state) {
  const int elements = static_cast<int>(state.range(0));
  const bool quantities = state.range(1) != 0;
  const VkSmartPtr<VkHvDatabase> database =
      vkhvReadModelText(generateEveryKindBuilding(elements), L"every-kind.json");
  const auto exporter = VkRxObjectImpl<VkIfcExportImpl>::createObject();
  exporter->options().m_Database = database;
  exporter->options().m_FileVersion = 9;
  exporter->options().m_BaseQuantities = quantities;
  const vkbench::ExportFigures figures = vkbench::timeExports(state, *exporter);
  const double count = static_cast<double>(elements);
  state.counters["elements"] = elements;
  // Seconds per element.
  state.counters["time_per_element"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["sets_per_element"] =
      static_cast<double>(vkbench::occurrences(figures.text, "=IFCELEMENTQUANTITY(")) / count;
  state.counters["quantities_per_element"] =
      static_cast<double>(vkbench::occurrences(figures.text, "=IFCQUANTITY")) / count;
  vkbench::reportExportFigures(state, figures);
}

}  // namespace

BENCHMARK(BM_BaseQuantities)
    ->ArgsProduct({{10000, 30000, 100000}, {0, 1}})
    ->ArgNames({"elements", "quantities"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
