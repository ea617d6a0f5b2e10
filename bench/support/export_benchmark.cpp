/*
 * Runs one in-memory export per iteration through a single exporter configured before the loop,
 * then turns the last stream and heap reading into counters. Bookkeeping happens while the clock
 * is paused, so the measured time is the export itself.
 */
#include "export_benchmark.h"

#include "heap_count.h"
#include "kernel/vk_rx_object_impl.h"
#include "kernel/vk_stream_buf.h"
#include "module/vk_ifc_export_impl.h"
#include "run/messages.h"

namespace {

int quiet(const wchar_t*, ...) {
  return 0;
}

}  // namespace

std::string runExportBenchmark(benchmark::State& state, const VkSmartPtr<VkHvDatabase>& database,
                               int fileVersion, const char* elementsName, int elements) {
  using namespace WQ_IFCEXPORT;
  const auto exporter = VkRxObjectImpl<VkIfcExportImpl>::createObject();
  exporter->options().m_Database = database;
  exporter->options().m_FileVersion = fileVersion;
  setMessageCallback(&quiet);
  VkSmartPtr<VkMemoryStreamBuf> last;
  double exportHeapMB = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    // Dropped before the baseline is read, so the previous file neither counts in it nor costs
    // time when freed.
    last = nullptr;
    const std::size_t before = benchHeap().current;
    // Restarting the peak at the current level makes peak minus before the export's own growth:
    // 500 MB before and 620 MB at most gives 120.
    benchHeap().peak = before;
    state.ResumeTiming();
    const auto stream = VkMemoryStreamBuf::createObject();
    if (exporter->exportToStream(stream, false) != 0) state.SkipWithError("the export failed");
    state.PauseTiming();
    exportHeapMB = static_cast<double>(benchHeap().peak - before) / 1e6;
    last = stream;
    state.ResumeTiming();
  }
  setMessageCallback(nullptr);
  state.counters[elementsName] = elements;
  // The rate scales with the iterations: 2500 elements, 3 iterations and 5 s give 1500 per second.
  state.counters[std::string(elementsName) + "_per_s"] =
      benchmark::Counter(static_cast<double>(elements), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["file_MB"] = last ? static_cast<double>(last->data().size()) / 1e6 : 0.0;
  state.counters["export_heap_MB"] = exportHeapMB;
  state.counters["peak_rss_MB"] = benchPeakResidentMB();
  return last ? last->data() : std::string();
}
