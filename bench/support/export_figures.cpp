#include "support/export_figures.h"

#include "kernel/vk_stream_buf.h"
#include "run/messages.h"
#include "support/heap_count.h"

namespace vkbench {

ExportFigures timeExports(benchmark::State& state, WQ_IFCEXPORT::VkIfcExportImpl& exporter) {
  WQ_IFCEXPORT::setMessageCallback(&quiet);
  ExportFigures figures;
  for (auto _ : state) {
    const std::size_t before = heap().current;
    heap().peak = before;
    const auto stream = VkMemoryStreamBuf::createObject();
    if (exporter.exportToStream(stream, false) != 0) state.SkipWithError("the export failed");
    state.PauseTiming();
    figures.fileBytes = stream->data().size();
    figures.exportHeapMB = static_cast<double>(heap().peak - before) / 1e6;
    state.ResumeTiming();
  }
  WQ_IFCEXPORT::setMessageCallback(nullptr);
  return figures;
}

void reportExportFigures(benchmark::State& state, const ExportFigures& figures) {
  state.counters["file_MB"] = static_cast<double>(figures.fileBytes) / 1e6;
  state.counters["export_heap_MB"] = figures.exportHeapMB;
  state.counters["peak_rss_MB"] = peakResidentMB();
}

}  // namespace vkbench
