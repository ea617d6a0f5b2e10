/*
 * Exports repeatedly through an exporter the caller has already configured and keeps only the last
 * iteration's figures. Reporting is a separate call, so a benchmark can count entities in the text
 * in between.
 */
#include "support/export_figures.h"

#include "kernel/vk_stream_buf.h"
#include "run/messages.h"
#include "support/heap_count.h"

namespace vkbench {

ExportFigures timeExports(benchmark::State& state, WQ_IFCEXPORT::VkIfcExportImpl& exporter) {
  WQ_IFCEXPORT::setMessageCallback(&quiet);
  ExportFigures figures;
  for (auto _ : state) {
    state.PauseTiming();
    // Swapping with an empty temporary gives the buffer back, whereas clear() could keep its
    // capacity on the heap.
    std::string().swap(figures.text);
    const std::size_t before = heap().current;
    heap().peak = before;
    state.ResumeTiming();
    auto stream = VkMemoryStreamBuf::createObject();
    if (exporter.exportToStream(stream, false) != 0) state.SkipWithError("the export failed");
    state.PauseTiming();
    // Read before the text is taken out, so nothing that step allocates enters the peak.
    figures.exportHeapMB = static_cast<double>(heap().peak - before) / 1e6;
    figures.text = stream->takeData();
    figures.fileBytes = figures.text.size();
    stream = nullptr;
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

std::size_t occurrences(std::string_view text, std::string_view what) {
  std::size_t count = 0;
  // Resumes behind the whole match, so "aa" occurs twice in "aaaa". The searched text must not be
  // empty, or the position would never advance.
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size()))
    ++count;
  return count;
}

}  // namespace vkbench
