// Merging the triangles of a flat grid of n x n squares (2 n^2 coplanar
// triangles, one region) into one polygon, and of a grid folded into a
// zigzag roof (each row its own plane): time per mesh and triangles per
// second, which must stay flat as the grids grow: a region grows across
// each shared edge once, whether it stays small (the folded grid) or takes
// the whole mesh (the flat grid).

#include <benchmark/benchmark.h>

#include "representation/tessellation_mesh.h"

using namespace WQ_IFCEXPORT;

namespace {

GeMesh::VkGeTrMesh grid(int n, bool folded) {
  GeMesh::VkGeTrMesh mesh;
  for (int j = 0; j <= n; ++j) {
    for (int i = 0; i <= n; ++i) mesh.addVertex({double(i), double(j), folded ? double(j % 2) : 0.0});
  }
  const auto at = [n](int i, int j) { return j * (n + 1) + i; };
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      mesh.addTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
      mesh.addTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
    }
  }
  return mesh;
}

void mergeGrid(benchmark::State& state, bool folded) {
  const int n = static_cast<int>(state.range(0));
  const GeMesh::VkGeTrMesh source = grid(n, folded);
  std::int32_t polygons = 0;
  for (auto _ : state) {
    TessellationMesh mesh = TessellationMesh::fromTriangleMesh(source);
    if (!processTriangleMesh(mesh, true)) {
      mesh.reset();
      processTriangleMesh(mesh, false);
    }
    polygons = mesh.polygonCount();
    benchmark::DoNotOptimize(polygons);
  }
  state.counters["polygons"] = polygons;
  state.SetItemsProcessed(state.iterations() * 2 * n * n);
}

void BM_MergeFlatGrid(benchmark::State& state) {
  mergeGrid(state, false);
}
void BM_MergeFoldedGrid(benchmark::State& state) {
  mergeGrid(state, true);
}

}  // namespace

BENCHMARK(BM_MergeFlatGrid)->RangeMultiplier(2)->Range(64, 256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeFoldedGrid)->RangeMultiplier(2)->Range(64, 256)->Unit(benchmark::kMillisecond);
