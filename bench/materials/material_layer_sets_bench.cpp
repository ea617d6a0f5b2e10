// The layer set of an element: the first element of a type analyses the
// type's compound structure and writes its layers; every later element of
// the type only looks the type up.

#include <benchmark/benchmark.h>

#include "materials/material_caches.h"
#include "materials/material_layer_sets.h"
#include "run/export_state.h"
#include "src/materials/materials_run.h"

using namespace WQ_IFCEXPORT;
using namespace WQ_IFCEXPORT::testing;

namespace {

void firstElementOfAType(benchmark::State& state) {
  MaterialsRun run(static_cast<int>(state.range(0)));
  const VkHvElementPtr wall = run.element(kWall);
  for (auto _ : state) {
    getMaterialLayerSetCache().clear();
    MaterialLayerSetBuilder builder(run.model(), wall.get(), nullptr, nullptr);
    benchmark::DoNotOptimize(builder.getLayerSet());
  }
}

void laterElementOfAType(benchmark::State& state) {
  MaterialsRun run(static_cast<int>(state.range(0)));
  MaterialLayerSetBuilder first(run.model(), run.element(kWall).get(), nullptr, nullptr);
  first.getLayerSet();
  const VkHvElementPtr wall = run.element(kSecondWall);
  for (auto _ : state) {
    MaterialLayerSetBuilder builder(run.model(), wall.get(), nullptr, nullptr);
    benchmark::DoNotOptimize(builder.getLayerSet());
  }
}

}  // namespace

// IFC2X3 (the type's builder is kept) and the IFC4 Design Transfer View (only its set).
BENCHMARK(firstElementOfAType)->Arg(3)->Arg(10);
BENCHMARK(laterElementOfAType)->Arg(3)->Arg(10);
