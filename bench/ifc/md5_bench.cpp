// The digests behind the name-based GlobalIds: one short text at a time (a
// quantity set's or a relation's source text, "<kind>:<name>:<GlobalId>"),
// the same texts eight at a time in lanes (the run's own sequence), and a
// text of several blocks. The counter gives the time per text.
//
//   md5_bench
//   md5_bench --benchmark_filter='Lanes'

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>

#include "ifc/md5_digest.h"
#include "ifc/md5_lanes.h"

using namespace WQ_IFCEXPORT;

namespace {

// Texts of the lengths the run hashes most, each differing from the next.
std::array<std::string, kMd5Lanes> sourceTexts() {
  std::array<std::string, kMd5Lanes> texts;
  for (std::size_t i = 0; i < texts.size(); ++i)
    texts[i] = "Qto_WallBaseQuantities:BaseQuantities:3K7OpPZm2o1Ec02PZi_4" + std::to_string(i);
  return texts;
}

void BM_Md5OneText(benchmark::State& state) {
  const std::array<std::string, kMd5Lanes> texts = sourceTexts();
  const auto length = static_cast<std::size_t>(state.range(0));
  std::size_t next = 0;
  for (auto _ : state) {
    const std::string& text = texts[next++ % texts.size()];
    benchmark::DoNotOptimize(Md5::of(std::string_view(text).substr(0, length)));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Md5OneText)->Arg(24)->Arg(55);

void BM_Md5SeveralBlocks(benchmark::State& state) {
  const std::string text(static_cast<std::size_t>(state.range(0)), 'x');
  for (auto _ : state) benchmark::DoNotOptimize(Md5::of(text));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Md5SeveralBlocks)->Arg(4096);

void BM_Md5Lanes(benchmark::State& state) {
  const std::array<std::string, kMd5Lanes> owned = sourceTexts();
  std::array<std::string_view, kMd5Lanes> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = std::string_view(owned[i]).substr(0, 24);
  std::array<Md5Digest, kMd5Lanes> digests;
  for (auto _ : state) {
    md5OfShortTexts(texts, digests);
    benchmark::DoNotOptimize(digests);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kMd5Lanes));
}
BENCHMARK(BM_Md5Lanes);

}  // namespace
