// Exporting a generated plan drawing of 50 storeys with plan drawings
// (2DPlanViewEl): on each storey, grid lines (half along X, half along Y,
// each standing on its storey only) and annotations on the storey's floor
// plan (text notes, dashed lines and hatched regions in turn). Reports the
// time per run and the grid lines and annotations per second for growing
// sizes (the time must grow linearly with them), the size of the file, the
// most memory the export holds besides the database, and the process's peak
// resident size (the generated model text and the database included).

#include <benchmark/benchmark.h>

#include <string>

#include "hv/vk_hv_model_reader.h"
#include "kernel/vk_rx_object_impl.h"
#include "module/vk_ifc_export_impl.h"
#include "support/export_figures.h"

using namespace WQ_IFCEXPORT;

namespace {

constexpr int kStoreys = 50;
constexpr double kStoreyHeight = 3.0;

std::string number(double v) {
  return std::to_string(v);
}

std::string point(double x, double y, double z) {
  return "[" + number(x) + ", " + number(y) + ", " + number(z) + "]";
}

std::string line(double x0, double y0, double x1, double y1, double z) {
  return R"({"start": )" + point(x0, y0, z) + R"(, "end": )" + point(x1, y1, z) + "}";
}

std::string square(double x, double y, double z) {
  return "[[" + line(x, y, x + 1, y, z) + ", " + line(x + 1, y, x + 1, y + 1, z) + ", " +
         line(x + 1, y + 1, x, y + 1, z) + ", " + line(x, y + 1, x, y, z) + "]]";
}

// Levels 1 to 50, their plans 101 to 150 and sketch planes 201 to 250, the
// styles, then the grid lines from id 1000 and the annotations from 1000000.
std::string generatePlan(int gridLines, int annotations) {
  std::string text = R"({"version": 1, "units": {"length": "m"},
    "project": {"name": "Drawing benchmark", "displayUnits": {"length": "millimeters"}},
    "linePatterns": [{"id": 60, "name": "Dash", "segments": [{"kind": "dash", "length": 0.5}, {"kind": "space", "length": 0.25}]}],
    "fillPatterns": [{"id": 61, "name": "Hatch", "grids": [{"angle": 45, "spacing": 0.3}, {"angle": -45, "spacing": 0.3}]}],
    "categories": [{"id": 62, "name": "Dashed", "parent": "LINES", "linePattern": 60, "lineWeight": 2}],
    "families": [
      {"id": 70, "name": "Grid", "kind": "system", "category": "GRIDS", "types": [{"id": 71, "name": "Grid", "lineWeight": 3}]},
      {"id": 72, "name": "Text", "kind": "system", "category": "TEXT_NOTES", "types": [{"id": 73, "name": "Text", "size": 0.0025}]},
      {"id": 74, "name": "Region", "kind": "system", "category": "DETAIL_ITEMS", "types": [{"id": 75, "name": "Hatch", "fillPattern": 61, "color": [0, 0, 200]}]}],
    "levels": [)";
  for (int s = 0; s < kStoreys; ++s) {
    text += (s ? ", " : "") + std::string(R"({"id": )") + std::to_string(1 + s) + R"(, "name": "Level )" +
            std::to_string(s) + R"(", "elevation": )" + number(kStoreyHeight * s) + "}";
  }
  text += R"(], "views": [)";
  for (int s = 0; s < kStoreys; ++s) {
    text += (s ? ", " : "") + std::string(R"({"id": )") + std::to_string(101 + s) +
            R"(, "name": "Plan", "kind": "floorPlan", "level": )" + std::to_string(1 + s) + "}";
  }
  text += R"(], "elements": [)";
  for (int s = 0; s < kStoreys; ++s) {
    text += (s ? ", " : "") + std::string(R"({"id": )") + std::to_string(201 + s) +
            R"(, "class": "sketchPlane", "origin": )" + point(0, 0, kStoreyHeight * s) + "}";
  }
  const int gridsPerStorey = gridLines / kStoreys, annotationsPerStorey = annotations / kStoreys;
  for (int s = 0; s < kStoreys; ++s) {
    const double z = kStoreyHeight * s;
    const std::string level = std::to_string(1 + s);
    for (int i = 0; i < gridsPerStorey; ++i) {
      const double at = 4.0 * (i / 2);
      const std::string curve = i % 2 ? line(at, -2, at, 100, 0) : line(-2, at, 100, at, 0);
      text += R"(, {"id": )" + std::to_string(1000 + s * gridsPerStorey + i) +
              R"(, "class": "grid", "type": 71, "name": ")" + std::string(i % 2 ? "Y" : "X") +
              std::to_string(i / 2) + R"(", "curve": )" + curve + R"(, "elevations": [)" + number(z - 0.5) +
              ", " + number(z + 0.5) + "]}";
    }
    for (int k = 0; k < annotationsPerStorey; ++k) {
      const double x = 4.0 * (k % 25), y = 4.0 * (k / 25 % 25);
      const std::string id = std::to_string(1000000 + s * annotationsPerStorey + k);
      switch (k % 3) {
        case 0:
          text += R"(, {"id": )" + id + R"(, "class": "textNote", "type": 73, "level": )" + level +
                  R"(, "view": )" + std::to_string(101 + s) + R"(, "text": "Note )" + id +
                  R"(", "width": 0.02, "height": 0.0025, "origin": )" + point(x, y, z) + "}";
          break;
        case 1:
          text += R"(, {"id": )" + id + R"(, "class": "modelCurve", "category": 62, "level": )" + level +
                  R"(, "sketchPlane": )" + std::to_string(201 + s) + R"(, "curve": )" +
                  line(x, y, x + 3, y, z) + "}";
          break;
        default:
          text += R"(, {"id": )" + id + R"(, "class": "filledRegion", "type": 75, "level": )" + level +
                  R"(, "view": )" + std::to_string(101 + s) + R"(, "boundary": )" + square(x, y, z) + "}";
      }
    }
  }
  return text + "]}";
}

void BM_ExportPlanDrawingOf50Storeys(benchmark::State& state) {
  const int gridLines = static_cast<int>(state.range(0)), annotations = static_cast<int>(state.range(1));
  const VkSmartPtr<VkHvDatabase> database =
      vkhvReadModelText(generatePlan(gridLines, annotations), L"benchmark.json");
  const auto exporter = VkRxObjectImpl<VkIfcExportImpl>::createObject();
  exporter->options().m_Database = database;
  exporter->options().m_FileVersion = 10;
  exporter->options().m_2DPlanViewEl = true;
  const vkbench::ExportFigures figures = vkbench::timeExports(state, *exporter);
  state.counters["grid_lines"] = gridLines;
  state.counters["annotations"] = annotations;
  state.counters["items_per_s"] = benchmark::Counter(static_cast<double>(gridLines + annotations),
                                                     benchmark::Counter::kIsIterationInvariantRate);
  vkbench::reportExportFigures(state, figures);
}

}  // namespace

BENCHMARK(BM_ExportPlanDrawingOf50Storeys)
    ->Args({500, 5000})
    ->Args({1000, 10000})
    ->Args({2000, 20000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
