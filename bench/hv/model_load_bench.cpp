// Loading a large synthetic building: elements per second, and the heap the
// loaded database keeps per element (the parsed JSON text is gone by then).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "hv/vk_hv_model_reader.h"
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

}  // namespace

BENCHMARK(BM_LoadSyntheticBuilding)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
