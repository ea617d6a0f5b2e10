// The geometry the exporter asks of every element of a large synthetic
// building: its solids built afresh (each request builds them), and its box
// measured once (the first request of a database; later ones are kept).

#include <benchmark/benchmark.h>

#include "hv/vk_hv_database.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_gnode.h"
#include "hv/vk_hv_model_reader.h"
#include "synthetic_building.h"

namespace {

VkHvDatabasePtr loadBuilding(int elements) {
  return vkhvReadModelText(vkhvGenerateSyntheticBuilding(elements), L"synthetic.json");
}

void BM_BuildElementGeometry(benchmark::State& state) {
  const VkHvDatabasePtr db = loadBuilding(static_cast<int>(state.range(0)));
  const VkHvGeometryOptions options;
  std::size_t nodes = 0;
  for (auto _ : state) {
    nodes = 0;
    for (auto it = db->newElemTableIterator(false); !it->done(); it->step()) {
      if (const auto geometry = it->current()->getGeometry(options)) nodes += geometry->nodes().size();
    }
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["elements_per_s"] = benchmark::Counter(static_cast<double>(db->elementCount()),
                                                        benchmark::Counter::kIsIterationInvariantRate);
}

void BM_MeasureElementBoxes(benchmark::State& state) {
  const std::string text = vkhvGenerateSyntheticBuilding(static_cast<int>(state.range(0)));
  std::size_t boxes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    VkHvDatabasePtr db = vkhvReadModelText(text, L"synthetic.json");
    state.ResumeTiming();
    boxes = 0;
    for (auto it = db->newElemTableIterator(false); !it->done(); it->step())
      boxes += it->current()->getBBox().isValidExtents() ? 1 : 0;
    state.PauseTiming();
    db = nullptr;
    state.ResumeTiming();
  }
  state.counters["boxes"] = static_cast<double>(boxes);
}

}  // namespace

BENCHMARK(BM_BuildElementGeometry)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MeasureElementBoxes)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
