// Speed and memory of the IFC data-access library on a model of 1,000,000
// instances: points, directions, placements and named walls, created through
// the public API, written as STEP and read back. The yardstick of the STEP
// writer is a raw write of the same bytes from memory, through the same
// kind of file and with the same sync to the disk: the writer's share of the
// time is what its bytes per second fall short of the raw write's.
//
//   dai_bench                      all figures
//   dai_bench --benchmark_filter=Write
//   dai_bench --benchmark_filter=WriteFormat   the four formats, small and large

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "dai/vk_dai_instance.h"
#include "dai/vk_dai_step_reader.h"
#include "dai/vk_ifc_host_services.h"
#include "kernel/vk_rx_object_impl.h"

namespace {

using VkDAI::Model;

constexpr unsigned kInstances = 1'000'000;

VkIfcFilePtr newFile() {
  VkStaticRxObject<VkIfcHostAppServices> services;
  return services.createDatabase(VkDAI::kIfc4);
}

VkDAIObjectId append(Model& m, VkSmartPtr<VkIfcInstance>& instance) {
  return m.appendEntityInstance(instance.get());
}

// Four instances per wall: its point, its 3D axes, its local placement under
// the storey's and the wall itself with a GlobalId and a name. Every 16th
// wall gets a direction of its own.
void buildWalls(Model& m, unsigned instances) {
  VkSmartPtr<VkIfcInstance> origin = m.createEntityInstance("IfcCartesianPoint");
  origin->putAttr(VkIfc::kCoordinates, VkArray<double>{0., 0., 0.});
  VkSmartPtr<VkIfcInstance> axes = m.createEntityInstance("IfcAxis2Placement3D");
  axes->putAttr(VkIfc::kLocation, append(m, origin));
  VkSmartPtr<VkIfcInstance> storey = m.createEntityInstance("IfcLocalPlacement");
  storey->putAttr(VkIfc::kRelativePlacement, append(m, axes));
  const VkDAIObjectId storeyPlacement = append(m, storey);
  for (unsigned i = 0; m.instanceCount() + 4 <= instances; ++i) {
    VkSmartPtr<VkIfcInstance> point = m.createEntityInstance("ifccartesianpoint");
    point->putAttr(VkIfc::kCoordinates, VkArray<double>{i * 0.25, i * 1.5e-3, 3.0});
    const VkDAIObjectId pointId = append(m, point);
    VkDAIObjectId directionId;
    if (i % 16 == 0 && m.instanceCount() + 5 <= instances) {
      VkSmartPtr<VkIfcInstance> direction = m.createEntityInstance("ifcdirection");
      direction->putAttr(VkIfc::kDirectionRatios, VkArray<double>{0.6, 0.8, 0.});
      directionId = append(m, direction);
    }
    VkSmartPtr<VkIfcInstance> placement = m.createEntityInstance("ifcaxis2placement3d");
    placement->putAttr(VkIfc::kLocation, pointId);
    placement->putAttr(VkIfc::kRefDirection, directionId);
    VkSmartPtr<VkIfcInstance> local = m.createEntityInstance("ifclocalplacement");
    local->putAttr(VkIfc::kPlacementRelTo, storeyPlacement);
    local->putAttr(VkIfc::kRelativePlacement, append(m, placement));
    VkSmartPtr<VkIfcInstance> wall = m.createEntityInstance("ifcwall");
    wall->putAttr(VkIfc::kGlobalId, VkDAI::CompressedGUID::generate());
    wall->putAttr(VkIfc::kName, VkString::formatted(L"Wall %u", i));
    wall->putAttr(VkIfc::kObjectPlacement, append(m, local));
    wall->putAttr(VkIfc::kPredefinedType, "STANDARD");
    append(m, wall);
  }
}

std::string benchFile(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("vk_dai_bench_") + name)).string();
}

void BM_CreateInstances(benchmark::State& state) {
  for (auto _ : state) {
    const VkIfcFilePtr file = newFile();
    buildWalls(*file->getModel(), kInstances);
    benchmark::DoNotOptimize(file->getModel()->instanceCount());
  }
  state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(BM_CreateInstances)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WriteStep(benchmark::State& state) {
  const VkIfcFilePtr file = newFile();
  buildWalls(*file->getModel(), kInstances);
  const std::string path = benchFile("write.ifc");
  for (auto _ : state) {
    if (file->writeFile(VkString::fromUtf8(path)) != eOk) state.SkipWithError("write failed");
  }
  const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
  std::filesystem::remove(path);
}
BENCHMARK(BM_WriteStep)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The bytes BM_WriteStep writes, written as they are in pieces of the
// writer's size, synced and closed like the writer's file.
void BM_WriteRawBytes(benchmark::State& state) {
  const std::string path = benchFile("raw.ifc");
  std::string bytes;
  {
    const VkIfcFilePtr file = newFile();
    buildWalls(*file->getModel(), kInstances);
    file->writeFile(VkString::fromUtf8(path));
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  constexpr std::size_t kPiece = 1 << 20;
  for (auto _ : state) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
      state.SkipWithError("open failed");
      break;
    }
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
      std::fwrite(bytes.data() + at, 1, std::min(kPiece, bytes.size() - at), out);
    }
    std::fflush(out);
    ::fsync(fileno(out));
    std::fclose(out);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
  state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
  std::filesystem::remove(path);
}
BENCHMARK(BM_WriteRawBytes)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The four formats of one model, by the extension of the file: the archive
// and the HDF5 file against the plain STEP text. Arguments: 0 .ifc,
// 1 .ifczip, 2 .h5, 3 .ifcxml; the instances.
const char* const kFormats[] = {"ifc", "ifczip", "h5", "ifcxml"};

void BM_WriteFormat(benchmark::State& state) {
  const char* extension = kFormats[state.range(0)];
  const VkIfcFilePtr file = newFile();
  buildWalls(*file->getModel(), static_cast<unsigned>(state.range(1)));
  const std::string path = benchFile((std::string("format.") + extension).c_str());
  for (auto _ : state) {
    if (file->writeFile(VkString::fromUtf8(path)) != eOk) state.SkipWithError("write failed");
  }
  state.SetLabel(extension);
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  state.counters["instances"] = static_cast<double>(file->getModel()->instanceCount());
  std::filesystem::remove(path);
}
// A small model shows what a format costs before its first instance.
BENCHMARK(BM_WriteFormat)
    ->ArgsProduct({{0, 1, 2, 3}, {20}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseRealTime();
BENCHMARK(BM_WriteFormat)
    ->ArgsProduct({{0, 1, 2, 3}, {200'000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

void BM_ReadStep(benchmark::State& state) {
  const std::string path = benchFile("read.ifc");
  {
    const VkIfcFilePtr file = newFile();
    buildWalls(*file->getModel(), kInstances);
    file->writeFile(VkString::fromUtf8(path));
  }
  for (auto _ : state) {
    VkIfcFilePtr file;
    VkDAI::StepReadReport report;
    if (VkDAI::readStepFile(VkString::fromUtf8(path), file, report) != eOk)
      state.SkipWithError("read failed");
    benchmark::DoNotOptimize(file->getModel()->instanceCount());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadStep)->Unit(benchmark::kMillisecond)->Iterations(5);

std::size_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Heap taken by a model of points alone, per point: the store's share of a
// point (record, attribute value, three coordinates) as the model holds it.
void BM_MemoryPerPoint(benchmark::State& state) {
  double perPoint = 0;
  for (auto _ : state) {
    const std::size_t before = heapInUse();
    const VkIfcFilePtr file = newFile();
    Model& m = *file->getModel();
    for (unsigned i = 0; i < kInstances; ++i) {
      VkSmartPtr<VkIfcInstance> point = m.createEntityInstance("IfcCartesianPoint");
      point->putAttr(VkIfc::kCoordinates, VkArray<double>{i * 1.0, 2.0, 3.0});
      m.appendEntityInstance(point.get());
    }
    perPoint = static_cast<double>(heapInUse() - before) / kInstances;
  }
  state.counters["bytes_per_point"] = perPoint;
}
BENCHMARK(BM_MemoryPerPoint)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
