// The common property sets of a generated building: walls with ten
// parameters each that the common wall set reads, exported to IFC4 with the
// sets of the definition files, and without them for comparison. The
// counters give the time per element (it must stay flat as the building
// grows), the size of the file and the property instances written per
// element: identical values are shared, so a wall adds only the properties
// whose value is its own (its reference) and its sets and relations.
//
// Peak memory is the process's: run one size per process, e.g.
//   farm-bench -- property_sets_bench --benchmark_filter='walls:100000/sets:1'

#include <benchmark/benchmark.h>

#include <string>

#include "hv/vk_hv_model_reader.h"
#include "kernel/vk_rx_object_impl.h"
#include "module/vk_ifc_export_impl.h"
#include "support/export_figures.h"

using namespace WQ_IFCEXPORT;

namespace {

// Rows of 100 walls 5 m long; four fire ratings, five acoustic ratings,
// three thermal transmittances and the booleans repeat, the reference is
// each wall's own.
std::string generateWalls(int walls) {
  std::string text = R"({"version": 1, "units": {"length": "m"},
  "project": {"name": "Benchmark", "displayUnits": {"length": "millimeters"}},
  "parameters": [{"id": 1, "name": "Reference", "storage": "text"},
    {"id": 2, "name": "AcousticRating", "storage": "text"},
    {"id": 3, "name": "Combustible", "storage": "integer", "spec": "boolean"},
    {"id": 4, "name": "SurfaceSpreadOfFlame", "storage": "text"},
    {"id": 5, "name": "IsExternal", "storage": "integer", "spec": "boolean"},
    {"id": 6, "name": "ExtendToStructure", "storage": "integer", "spec": "boolean"},
    {"id": 7, "name": "LoadBearing", "storage": "integer", "spec": "boolean"},
    {"id": 8, "name": "Compartmentation", "storage": "integer", "spec": "boolean"}],
  "levels": [{"id": 100, "name": "Level 0", "elevation": 0}],
  "families": [{"id": 10, "name": "Basic Wall", "kind": "system", "category": "WALLS",
    "types": [{"id": 11, "name": "Wall 200", "layers": [{"function": "structure", "width": 0.2}]}]}],
  "elements": [)";
  static const char* const kFire[] = {"EI 30", "EI 60", "EI 90", "REI 120"};
  static const char* const kTransmittance[] = {"0.2", "0.25", "0.3"};
  for (int i = 0; i < walls; ++i) {
    const std::string x = std::to_string(6.0 * (i % 100)), y = std::to_string(1.0 * (i / 100));
    text += (i ? ",\n" : "\n") + std::string(R"({"id": )") + std::to_string(1000 + i) +
            R"(, "class": "wall", "type": 11, "level": 100, "locationLine": {"start": [)" + x + ", " + y +
            R"(, 0], "end": [)" + std::to_string(6.0 * (i % 100) + 5) + ", " + y +
            R"(, 0]}, "geometry": [{"kind": "extrusion", "origin": [)" + x + ", " + y +
            R"(, 0], "loops": [[[0, -0.1], [5, -0.1], [5, 0.1], [0, 0.1], [0, -0.1]]], "depth": 3}],)" +
            R"( "parameters": {"Reference": "W-)" + std::to_string(i) + R"(", "AcousticRating": "Rw )" +
            std::to_string(40 + i % 5) + R"(", "FIRE_RATING": ")" + kFire[i % 4] + R"(", "Combustible": )" +
            std::to_string(i % 2) +
            R"(, "SurfaceSpreadOfFlame": "B-s1", "ANALYTICAL_HEAT_TRANSFER_COEFFICIENT": )" +
            kTransmittance[i % 3] + R"(, "IsExternal": )" + std::to_string(i % 2) +
            R"(, "ExtendToStructure": 0, "LoadBearing": )" + std::to_string((i / 2) % 2) +
            R"(, "Compartmentation": 1}})";
  }
  return text + "]}";
}

void BM_CommonPropertySetsOfWalls(benchmark::State& state) {
  const int walls = static_cast<int>(state.range(0));
  const bool withSets = state.range(1) != 0;
  const VkSmartPtr<VkHvDatabase> database = vkhvReadModelText(generateWalls(walls), L"benchmark.json");
  const auto exporter = VkRxObjectImpl<VkIfcExportImpl>::createObject();
  exporter->options().m_Database = database;
  exporter->options().m_FileVersion = 9;
  exporter->options().m_IfcCommonPropSets = withSets;
  exporter->options().m_PSDFolder = VkString::fromUtf8(VK_SOURCE_DIR "/data/psdqto/IFC4/psd");
  const vkbench::ExportFigures figures = vkbench::timeExports(state, *exporter);
  state.counters["walls"] = walls;
  // Seconds per wall.
  state.counters["time_per_wall"] =
      benchmark::Counter(walls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["sets_per_wall"] =
      static_cast<double>(vkbench::occurrences(figures.text, "=IFCPROPERTYSET(")) /
      static_cast<double>(walls);
  state.counters["properties_per_wall"] =
      static_cast<double>(vkbench::occurrences(figures.text, "=IFCPROPERTYSINGLEVALUE(")) /
      static_cast<double>(walls);
  vkbench::reportExportFigures(state, figures);
}

}  // namespace

BENCHMARK(BM_CommonPropertySetsOfWalls)
    ->ArgsProduct({{10000, 30000, 100000}, {0, 1}})
    ->ArgNames({"walls", "sets"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
