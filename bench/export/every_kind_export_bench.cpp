// Exporting a generated building of every element kind of the sample house
// (walls joined at their corners with doors and windows, slabs with shaft
// holes and the shafts that cut them, ceilings, columns and beams on
// analytical curves, furniture, rooms and zones): time per export and
// elements per second for growing sizes, which must stay flat (the time
// linear in the element count), the size of the file and the process's peak
// resident size. The model is read once, outside the timing.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "every_kind_building.h"
#include "hv/vk_hv_model_reader.h"
#include "kernel/vk_rx_object_impl.h"
#include "kernel/vk_stream_buf.h"
#include "module/vk_ifc_export_impl.h"
#include "run/messages.h"

using namespace WQ_IFCEXPORT;

namespace {

int quiet(const wchar_t*, ...) {
  return 0;
}

double peakResidentMB() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ExportEveryKind(benchmark::State& state) {
  const int elements = static_cast<int>(state.range(0));
  const int fileVersion = static_cast<int>(state.range(1));
  const VkSmartPtr<VkHvDatabase> database =
      vkhvReadModelText(generateEveryKindBuilding(elements), L"every-kind.json");
  const auto exporter = VkRxObjectImpl<VkIfcExportImpl>::createObject();
  exporter->options().m_Database = database;
  exporter->options().m_FileVersion = fileVersion;
  setMessageCallback(&quiet);
  std::size_t written = 0;
  for (auto _ : state) {
    const auto stream = VkMemoryStreamBuf::createObject();
    if (exporter->exportToStream(stream, false) != 0) state.SkipWithError("the export failed");
    written = stream->data().size();
  }
  setMessageCallback(nullptr);
  state.counters["elements"] = static_cast<double>(database->elementCount());
  state.counters["elements_per_s"] = benchmark::Counter(static_cast<double>(database->elementCount()),
                                                        benchmark::Counter::kIsIterationInvariantRate);
  state.counters["file_MB"] = static_cast<double>(written) / 1e6;
  state.counters["peak_rss_MB"] = peakResidentMB();
}

}  // namespace

BENCHMARK(BM_ExportEveryKind)
    ->ArgsProduct({{25000, 50000, 100000}, {4, 10}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
