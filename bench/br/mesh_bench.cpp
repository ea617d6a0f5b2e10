// Meshing the faces of a wall along half a circle of 150 km (0.3 m thick,
// 3 m high), the way the exports ask for face meshes: by a deflection alone
// and by the triangulation options. Both must stay well under a second; the
// counters give the points the faces got.

#include <benchmark/benchmark.h>

#include "br/vk_br_make.h"
#include "br/vk_br_triangulation_params.h"
#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"

namespace {

VkBrBrep longArcWall() {
  const double r = 150000.0 / 0.3048, thick = 0.3 / 0.3048;
  VkBrProfileLoop band;
  band.append(VkSharedPtr<VkGeCurve3d>(new VkGeCircArc3d({-r, 0, 0}, {0, r, 0}, {r, 0, 0})));
  band.append(VkSharedPtr<VkGeCurve3d>(new VkGeLineSeg3d({r, 0, 0}, {r - thick, 0, 0})));
  band.append(VkSharedPtr<VkGeCurve3d>(
      new VkGeCircArc3d({r - thick, 0, 0}, {0, r - thick, 0}, {-(r - thick), 0, 0})));
  band.append(VkSharedPtr<VkGeCurve3d>(new VkGeLineSeg3d({-(r - thick), 0, 0}, {-r, 0, 0})));
  return vkBrMakeExtrusion({band}, VkGeVector3d::kZAxis, 3.0 / 0.3048);
}

template <class Mesh>
void meshFaces(benchmark::State& state, Mesh mesh) {
  const VkBrBrep wall = longArcWall();
  std::size_t points = 0;
  for (auto _ : state) {
    points = 0;
    for (int f = 0; f < wall.numFaces(); ++f) {
      GeMesh::VkGeTrMesh faceMesh;
      if (mesh(wall.face(f), faceMesh) == eOk) points += faceMesh.vertices().size();
    }
  }
  state.counters["points"] = static_cast<double>(points);
}

void BM_MeshLongArcWallByDeflection(benchmark::State& state) {
  // 0.1 ft: the finest deflection a level of detail asks for.
  meshFaces(state, [](const VkBrFace& face, GeMesh::VkGeTrMesh& mesh) { return face.getMesh(0.1, mesh); });
}

void BM_MeshLongArcWallByOptions(benchmark::State& state) {
  wrTriangulationParams params;
  params.surfaceTolerance = 0.001;
  params.maxFacetEdgeLength = 1.0;
  meshFaces(state,
            [&](const VkBrFace& face, GeMesh::VkGeTrMesh& mesh) { return face.getMesh(params, mesh); });
}

}  // namespace

BENCHMARK(BM_MeshLongArcWallByDeflection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeshLongArcWallByOptions)->Unit(benchmark::kMillisecond);
