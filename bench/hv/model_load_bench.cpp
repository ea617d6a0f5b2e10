// Loading a large synthetic building: elements per second, and the heap the
// loaded database keeps per element (the parsed JSON text is gone by then);
// freeing the loaded database, as at the end of an export; the memory the
// compact document takes while it is read, against the file's size; and
// reading and summarising types that nest each other twice
// per level, which must grow with the levels, not with the 2^levels paths.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "hv/vk_hv_json_document.h"
#include "hv/vk_hv_model_reader.h"
#include "hv/vk_hv_model_summary.h"
#include "synthetic_building.h"

namespace {

std::size_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

void BM_LoadSyntheticBuilding(benchmark::State& state) {
  const int elements = static_cast<int>(state.range(0));
  const std::string text = vkhvGenerateSyntheticBuilding(elements);
  double bytesPerElement = 0.0;
  std::size_t loaded = 0;
  for (auto _ : state) {
    const std::size_t before = heapInUse();
    VkHvDatabasePtr db = vkhvReadModelText(text, L"synthetic.json");
    state.PauseTiming();
    loaded = db->elementCount();
    bytesPerElement = static_cast<double>(heapInUse() - before) / elements;
    db = nullptr;
    state.ResumeTiming();
  }
  state.counters["elements"] = static_cast<double>(loaded);
  state.counters["elements_per_s"] =
      benchmark::Counter(static_cast<double>(elements), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["bytes_per_element"] = bytesPerElement;
  state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}

void BM_FreeSyntheticBuilding(benchmark::State& state) {
  const std::string text = vkhvGenerateSyntheticBuilding(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    VkHvDatabasePtr db = vkhvReadModelText(text, L"synthetic.json");
    state.ResumeTiming();
    db = nullptr;
  }
}

void BM_ParseSyntheticBuilding(benchmark::State& state) {
  const std::string text = vkhvGenerateSyntheticBuilding(static_cast<int>(state.range(0)));
  std::size_t documentBytes = 0;
  for (auto _ : state) {
    VkHvJsonInput input(text);
    const VkHvJsonDocument document = VkHvJsonDocument::parse(input);
    documentBytes = document.memoryBytes();
  }
  state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
  state.counters["document_per_file_byte"] =
      static_cast<double>(documentBytes) / static_cast<double>(text.size());
}

void BM_ReadAndSummarizeNestedSymbols(benchmark::State& state) {
  const std::string text = vkhvGenerateNestedSymbols(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const VkHvDatabasePtr db = vkhvReadModelText(text, L"nested.json");
    benchmark::DoNotOptimize(vkhvSummarizeModel(*db).extents);
  }
}

}  // namespace

BENCHMARK(BM_LoadSyntheticBuilding)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FreeSyntheticBuilding)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ParseSyntheticBuilding)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadAndSummarizeNestedSymbols)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);
