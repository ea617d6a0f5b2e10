// Exporting a generated tower: one component stair of two runs, a landing
// and a stringer with its railing (a top rail on two posts), repeated on
// every storey up to the roof, and many single-storey stairs of one run and
// a landing. Time per run for growing towers (storeys and single stairs
// grow together, so the time must grow linearly with storeys × parts), the
// size of the file, the export's heap peak and the process's peak resident
// size.

#include <benchmark/benchmark.h>

#include <string>

#include "hv/vk_hv_model_reader.h"
#include "kernel/vk_rx_object_impl.h"
#include "module/vk_ifc_export_impl.h"
#include "support/export_figures.h"

using namespace WQ_IFCEXPORT;

namespace {

constexpr double kStoreyHeight = 3.0;
constexpr int kRisersPerRun = 8;
constexpr double kRiser = kStoreyHeight / (2 * kRisersPerRun);
constexpr double kTread = 0.25;

std::string number(double value) {
  return std::to_string(value);
}

std::string point(double x, double y, double z) {
  return "[" + number(x) + ", " + number(y) + ", " + number(z) + "]";
}

// A box as an extrusion of its plan.
std::string box(double x, double y, double z, double dx, double dy, double dz) {
  return R"({"kind": "extrusion", "origin": )" + point(x, y, z) + R"(, "loops": [[[0, 0], [)" + number(dx) +
         ", 0], [" + number(dx) + ", " + number(dy) + "], [0, " + number(dy) + R"(], [0, 0]]], "depth": )" +
         number(dz) + "}";
}

// A flight of steps climbing along +y (or -y) from (x, y, z), 1 m wide.
std::string flight(double x, double y, double z, bool up) {
  std::string loop = "[[0, 0]";
  for (int i = 1; i <= kRisersPerRun; ++i) {
    loop += ", [" + number((i - 1) * kTread) + ", " + number(i * kRiser) + "], [" + number(i * kTread) +
            ", " + number(i * kRiser) + "]";
  }
  loop += ", [" + number(kRisersPerRun * kTread) + ", " + number(kRisersPerRun * kRiser - 0.2) +
          "], [0.3, 0], [0, 0]]";
  return R"({"kind": "extrusion", "origin": )" + point(up ? x : x + 1.0, y, z) + R"(, "xAxis": [0, )" +
         (up ? "1" : "-1") + R"(, 0], "yAxis": [0, 0, 1], "loops": [)" + loop + R"(], "depth": 1.0})";
}

class TowerText {
 public:
  explicit TowerText(int storeys) : m_storeys(storeys) {}

  std::string build(int singleStairs) {
    m_text = R"({"version": 1, "units": {"length": "m"}, "project": {"name": "Tower"},
      "families": [{"id": 5, "name": "Stringer", "kind": "system", "category": "STAIRS_SUPPORTS",
                    "types": [{"id": 6, "name": "Stringer"}]},
                   {"id": 7, "name": "Post", "category": "RAILING_SUPPORTS",
                    "types": [{"id": 8, "name": "Post", "geometry": [)" +
             box(-0.02, -0.02, 0, 0.04, 0.04, 0.9) + R"(]}]}], "levels": [)";
    for (int storey = 0; storey <= m_storeys; ++storey) {
      m_text += (storey ? ", " : "") + std::string(R"({"id": )") + std::to_string(10 + storey) +
                R"(, "name": "Level )" + std::to_string(storey) + R"(", "elevation": )" +
                number(kStoreyHeight * storey) + (storey == m_storeys ? R"(, "buildingStorey": false)" : "") +
                "}";
    }
    m_text += R"(], "elements": [)";
    addTowerStair();
    for (int i = 0; i < singleStairs; ++i) addSingleStair(i);
    return m_text + "]}";
  }

 private:
  void element(const std::string& body) {
    m_text += (m_first ? "" : ", ") + body;
    m_first = false;
  }

  std::string run(int id, int stairs, double x, double y, double z, bool up) {
    return R"({"id": )" + std::to_string(id) + R"(, "class": "stairsRun", "stairs": )" +
           std::to_string(stairs) +
           R"(, "level": 10, "bottom": 0, "top": 1.5, "width": 1, "topRiser": 8, "runKind": "straight",
              "baseLines": [{"start": )" +
           point(x + 0.5, y, z) + R"(, "end": )" + point(x + 0.5, up ? y + 2 : y - 2, z) +
           R"(}], "parameters": {"STAIRS_RUN_ACTUAL_NUMBER_OF_RISERS": 8,
              "STAIRS_RUN_ACTUAL_NUMBER_OF_TREADS": 7}, "geometry": [)" +
           flight(x, y, z, up) + "]}";
  }

  void addTowerStair() {
    element(R"({"id": 100, "class": "stairs", "name": "Tower Stair", "level": 10, "risers": 16,
        "riserHeight": )" +
            number(kRiser) + R"(, "treadDepth": 0.25, "multistoryTopLevel": )" +
            std::to_string(10 + m_storeys) +
            R"(, "parameters": {"STAIRS_BASE_LEVEL": 10, "STAIRS_TOP_LEVEL": 11}})");
    element(run(101, 100, 0, 0, 0, true));
    element(R"({"id": 102, "class": "stairsLanding", "stairs": 100, "level": 10, "bottom": 1.5, "top": 1.5,
        "geometry": [)" +
            box(0, 2, 1.3, 2.2, 1.2, 0.2) + "]}");
    element(run(103, 100, 1.2, 2, 1.5, false));
    element(R"({"id": 104, "class": "stairsSupport", "stairs": 100, "level": 10, "type": 6, "geometry": [)" +
            box(-0.05, 0, 0, 0.05, 2, 0.3) + "]}");
    element(R"({"id": 105, "class": "railing", "name": "Tower Railing", "stairs": 100, "level": 10,
        "geometry": [{"kind": "sweep", "profile": [[[-0.02, -0.02], [0.02, -0.02], [0.02, 0.02], [-0.02, 0.02],
        [-0.02, -0.02]]], "path": [[0.05, 0, 0.9], [0.05, 2, 2.4]]}]})");
    element(R"({"id": 106, "class": "continuousRail", "railing": 105, "level": 10, "supports": [107, 108],
        "geometry": [{"kind": "sweep", "profile": [[[-0.025, -0.025], [0.025, -0.025], [0.025, 0.025],
        [-0.025, 0.025], [-0.025, -0.025]]], "path": [[0.05, 0, 1.0], [0.05, 2, 2.5]]}]})");
    element(
        R"({"id": 107, "class": "familyInstance", "type": 8, "level": 10, "origin": [0.05, 0.1, 0.1875]})");
    element(R"({"id": 108, "class": "familyInstance", "type": 8, "level": 10, "origin": [0.05, 1.9, 1.5]})");
  }

  // A one-run stair with a landing on a storey of the tower.
  void addSingleStair(int i) {
    const int id = 1000 + 3 * i;
    const int storey = i % m_storeys;
    const double x = 5.0 + 3.0 * (i / m_storeys % 20);
    const double y = 5.0 * (i / (20 * m_storeys));
    const double z = kStoreyHeight * storey;
    const std::string level = std::to_string(10 + storey);
    element(R"({"id": )" + std::to_string(id) + R"(, "class": "stairs", "name": "Stair", "level": )" + level +
            R"(, "risers": 8, "riserHeight": )" + number(kRiser) + R"(, "treadDepth": 0.25,
            "parameters": {"STAIRS_BASE_LEVEL": )" +
            level + "}}");
    std::string partRun = run(id + 1, id, x, y, z, true);
    element(partRun);
    element(R"({"id": )" + std::to_string(id + 2) + R"(, "class": "stairsLanding", "stairs": )" +
            std::to_string(id) + R"(, "level": )" + level + R"(, "bottom": 1.5, "top": 1.5, "geometry": [)" +
            box(x, y + 2, z + 1.3, 1, 1, 0.2) + "]}");
  }

  int m_storeys;
  std::string m_text;
  bool m_first = true;
};

// Arguments: storeys of the tower, single-storey stairs.
void BM_ExportTowerWithStairs(benchmark::State& state) {
  const int storeys = static_cast<int>(state.range(0));
  const int singleStairs = static_cast<int>(state.range(1));
  const VkSmartPtr<VkHvDatabase> database =
      vkhvReadModelText(TowerText(storeys).build(singleStairs), L"tower.json");
  const auto exporter = VkRxObjectImpl<VkIfcExportImpl>::createObject();
  exporter->options().m_Database = database;
  exporter->options().m_FileVersion = 10;
  const vkbench::ExportFigures figures = vkbench::timeExports(state, *exporter);
  // Parts of the tower stair (two flights, a landing, a stringer and the
  // railing) on every storey, and three instances per single stair.
  state.counters["parts"] = 5.0 * storeys + 3.0 * singleStairs;
  vkbench::reportExportFigures(state, figures);
}

}  // namespace

BENCHMARK(BM_ExportTowerWithStairs)
    ->Args({15, 250})
    ->Args({30, 500})
    ->Args({60, 1000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
