// Exporting a generated building of every element kind of the sample house
// (walls joined at their corners with doors and windows, slabs with shaft
// holes and the shafts that cut them, ceilings, columns and beams on
// analytical curves, furniture, rooms and zones): time per export and
// elements per second for growing sizes, which must stay flat (the time
// linear in the element count), the size of the file and the process's peak
// resident size. The model is read once, outside the timing.

#include <benchmark/benchmark.h>

#include "every_kind_building.h"
#include "hv/vk_hv_model_reader.h"
#include "kernel/vk_rx_object_impl.h"
#include "module/vk_ifc_export_impl.h"
#include "support/export_figures.h"

using namespace WQ_IFCEXPORT;

namespace {

void BM_ExportEveryKind(benchmark::State& state) {
  const int elements = static_cast<int>(state.range(0));
  const int fileVersion = static_cast<int>(state.range(1));
  const VkSmartPtr<VkHvDatabase> database =
      vkhvReadModelText(generateEveryKindBuilding(elements), L"every-kind.json");
  const auto exporter = VkRxObjectImpl<VkIfcExportImpl>::createObject();
  exporter->options().m_Database = database;
  exporter->options().m_FileVersion = fileVersion;
  const vkbench::ExportFigures figures = vkbench::timeExports(state, *exporter);
  state.counters["elements"] = static_cast<double>(database->elementCount());
  state.counters["elements_per_s"] = benchmark::Counter(static_cast<double>(database->elementCount()),
                                                        benchmark::Counter::kIsIterationInvariantRate);
  vkbench::reportExportFigures(state, figures);
}

}  // namespace

BENCHMARK(BM_ExportEveryKind)
    ->ArgsProduct({{25000, 50000, 100000}, {4, 10}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
