// Exporting a generated MEP model: duct systems of connected segments and
// fittings (vkhvGenerateSyntheticMep), 100 systems, for growing numbers of
// pieces. Time per run and pieces per second (the time must grow linearly
// with the pieces: every connector lookup and the joint bookkeeping are
// hashed or ordered look-ups, never scans), the number of ports written,
// the most memory the export holds besides the database, and the process's
// peak resident size (the generated text and the database included).

#include <benchmark/benchmark.h>

#include <string>

#include "export_benchmark.h"
#include "hv/vk_hv_model_reader.h"
#include "synthetic_mep.h"

namespace {

constexpr int kSystems = 100;

std::size_t countOf(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

void BM_ExportMepModelOf100Systems(benchmark::State& state) {
  const int pieces = static_cast<int>(state.range(0));
  const VkSmartPtr<VkHvDatabase> database =
      vkhvReadModelText(vkhvGenerateSyntheticMep(pieces, kSystems), L"benchmark.json");
  const std::string written = runExportBenchmark(state, database, 10, "pieces", pieces);
  state.counters["ports"] = static_cast<double>(countOf(written, "IFCDISTRIBUTIONPORT("));
  state.counters["joints"] = static_cast<double>(countOf(written, "IFCRELCONNECTSPORTS("));
}

}  // namespace

BENCHMARK(BM_ExportMepModelOf100Systems)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
