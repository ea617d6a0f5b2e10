// Exporting a generated building of 50 storeys: time per run and rooms per
// second for growing numbers of rooms (the time must grow linearly with
// them), the size of the file, the most memory the export holds besides the
// database (the model, its registries and the file's text), and the
// process's peak resident size (the generated model text and the database
// included).
//
// Each room is a 4 m square bounded in plan and standing on its storey's
// level up to a limit offset of 2.8 m, so it becomes an IfcSpace with an
// extruded body, aggregated under its storey.

#include <benchmark/benchmark.h>

#include <string>

#include "hv/vk_hv_model_reader.h"
#include "kernel/vk_rx_object_impl.h"
#include "module/vk_ifc_export_impl.h"
#include "support/export_figures.h"

using namespace WQ_IFCEXPORT;

namespace {

constexpr int kStoreys = 50;

std::string generateBuilding(int rooms) {
  std::string text = R"({"version": 1, "units": {"length": "m"},
      "project": {"name": "Benchmark", "displayUnits": {"length": "millimeters"}}, "levels": [)";
  for (int storey = 0; storey < kStoreys; ++storey) {
    text += (storey ? ", " : "") + std::string(R"({"id": )") + std::to_string(1 + storey) +
            R"(, "name": "Level )" + std::to_string(storey) + R"(", "elevation": )" +
            std::to_string(3.0 * storey) + "}";
  }
  text += R"(], "elements": [)";
  const int perStorey = (rooms + kStoreys - 1) / kStoreys;
  for (int i = 0; i < rooms; ++i) {
    const int storey = i / perStorey, slot = i % perStorey;
    const double x = 4.0 * (slot % 50), y = 4.0 * (slot / 50);
    const auto p = [](double px, double py) {
      return "[" + std::to_string(px) + ", " + std::to_string(py) + ", 0]";
    };
    const auto line = [&](double x0, double y0, double x1, double y1) {
      return R"({"start": )" + p(x0, y0) + R"(, "end": )" + p(x1, y1) + "}";
    };
    const std::string level = std::to_string(1 + storey);
    text += (i ? ", " : "") + std::string(R"({"id": )") + std::to_string(1000 + i) +
            R"(, "class": "room", "name": "Room", "number": ")" + std::to_string(i) + R"(", "level": )" +
            level + R"(, "parameters": {"ROOM_UPPER_LEVEL": )" + level +
            R"(, "ROOM_UPPER_OFFSET": 2.8}, "boundary": [[)" + line(x, y, x + 4, y) + ", " +
            line(x + 4, y, x + 4, y + 4) + ", " + line(x + 4, y + 4, x, y + 4) + ", " + line(x, y + 4, x, y) +
            "]]}";
  }
  return text + "]}";
}

void BM_ExportBuildingOf50Storeys(benchmark::State& state) {
  const int rooms = static_cast<int>(state.range(0));
  const VkSmartPtr<VkHvDatabase> database = vkhvReadModelText(generateBuilding(rooms), L"benchmark.json");
  const auto exporter = VkRxObjectImpl<VkIfcExportImpl>::createObject();
  exporter->options().m_Database = database;
  exporter->options().m_FileVersion = 10;
  const vkbench::ExportFigures figures = vkbench::timeExports(state, *exporter);
  state.counters["rooms"] = rooms;
  state.counters["rooms_per_s"] =
      benchmark::Counter(static_cast<double>(rooms), benchmark::Counter::kIsIterationInvariantRate);
  vkbench::reportExportFigures(state, figures);
}

}  // namespace

BENCHMARK(BM_ExportBuildingOf50Storeys)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
