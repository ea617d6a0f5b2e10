// The model store under the load an export puts on it: elements with their
// placements and property sets, every set with the same long description,
// then the clean-up at the end of a run (inverse attributes recalculated,
// the unreferenced instances deleted, inverse attributes again).
//
//   dai_store_bench                                  all figures
//   dai_store_bench --benchmark_filter=Finish        the clean-up alone

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "dai/vk_dai_instance.h"
#include "dai/vk_dai_open_instance.h"
#include "dai/vk_ifc_host_services.h"
#include "kernel/vk_rx_object_impl.h"

namespace {

using VkDAI::Model;

constexpr unsigned kElements = 100'000;

// About 600 bytes, as the common property sets' descriptions are.
const std::string kDescription = [] {
  std::string text;
  while (text.size() < 600) text += "Properties common to the definition of all occurrences of the element. ";
  return text;
}();

VkIfcFilePtr newFile() {
  VkStaticRxObject<VkIfcHostAppServices> services;
  return services.createDatabase(VkDAI::kIfc4);
}

VkDAIObjectId append(Model& m, const VkSmartPtr<VkIfcInstance>& instance) {
  return m.appendEntityInstance(instance.get());
}

VkDAIObjectId point(Model& m, double x) {
  VkSmartPtr<VkIfcInstance> p = m.createEntityInstance("IfcCartesianPoint");
  p->putAttr(VkIfc::kCoordinates, VkArray<double>{x, 0., 0.});
  return append(m, p);
}

// Per element: a point, axes and a placement; the wall; a property set of
// three values and the relation that attaches it; and a point nothing
// refers to, as a run leaves behind what it replaced.
void buildElements(Model& m, unsigned elements) {
  for (unsigned i = 0; i < elements; ++i) {
    VkSmartPtr<VkIfcInstance> axes = m.createEntityInstance("IfcAxis2Placement3D");
    axes->putAttr(VkIfc::kLocation, point(m, i));
    VkSmartPtr<VkIfcInstance> placement = m.createEntityInstance("IfcLocalPlacement");
    placement->putAttr(VkIfc::kRelativePlacement, append(m, axes));
    VkSmartPtr<VkIfcInstance> wall = m.createEntityInstance("IfcWall");
    wall->putAttr(VkIfc::kGlobalId, VkDAI::CompressedGUID::generate());
    wall->putAttr(VkIfc::kName, VkString::formatted(L"Basic Wall:Generic - 200mm:%u", i));
    wall->putAttr(VkIfc::kObjectPlacement, append(m, placement));
    const VkDAIObjectId wallId = append(m, wall);
    VkArray<VkDAIObjectId> values;
    for (const wchar_t* name : {L"IsExternal", L"LoadBearing", L"Reference"}) {
      VkSmartPtr<VkIfcInstance> value = m.createEntityInstance("IfcPropertySingleValue");
      value->putAttr(VkIfc::kName, VkString(name));
      value->putAttr(VkIfc::kNominalValue, VkDAI::TypedValue("IfcBoolean", true));
      values.append(append(m, value));
    }
    VkSmartPtr<VkIfcInstance> set = m.createEntityInstance("IfcPropertySet");
    set->putAttr(VkIfc::kGlobalId, VkDAI::CompressedGUID::generate());
    set->putAttr(VkIfc::kName, "Pset_WallCommon");
    set->putAttr(VkIfc::kDescription, VkString::fromUtf8(kDescription));
    set->putAttr(VkIfc::kHasProperties, values);
    VkSmartPtr<VkIfcInstance> rel = m.createEntityInstance("IfcRelDefinesByProperties");
    rel->putAttr(VkIfc::kGlobalId, VkDAI::CompressedGUID::generate());
    rel->putAttr(VkIfc::kRelatedObjects, VkArray<VkDAIObjectId>{wallId});
    rel->putAttr(VkIfc::kRelatingPropertyDefinition, append(m, set));
    append(m, rel);
    point(m, -1. * i);
  }
}

void BM_BuildElements(benchmark::State& state) {
  for (auto _ : state) {
    const VkIfcFilePtr file = newFile();
    buildElements(*file->getModel(), kElements);
    benchmark::DoNotOptimize(file->getModel()->instanceCount());
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_BuildElements)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every run gets a model of its own, built before the timing starts.
constexpr int kFinishRuns = 3;

void BM_FinishModel(benchmark::State& state) {
  std::vector<VkIfcFilePtr> files;
  for (int i = 0; i < kFinishRuns; ++i) {
    files.push_back(newFile());
    buildElements(*files.back()->getModel(), kElements);
  }
  unsigned deleted = 0, run = 0;
  for (auto _ : state) {
    Model& m = *files[run++]->getModel();
    const VkDAI::Entity* items = m.getEntityDefinition("IfcRepresentationItem");
    m.recalcInverseAttributes();
    deleted = m.deleteUnreferenced([&](const VkDAI::Entity& e) { return items->isSupertypeOf(&e); });
    if (deleted != 0) m.recalcInverseAttributes();
  }
  state.counters["deleted"] = deleted;
}
BENCHMARK(BM_FinishModel)->Unit(benchmark::kMillisecond)->Iterations(kFinishRuns);

// Every instance opened and let go again, as the export's look-ups do (the
// kind of an element, a name read back).
void BM_OpenInstances(benchmark::State& state) {
  const VkIfcFilePtr file = newFile();
  Model& m = *file->getModel();
  buildElements(m, kElements);
  const VkArray<VkDAIObjectId> ids = m.instanceIds();
  std::size_t kinds = 0;
  for (auto _ : state) {
    for (const VkDAIObjectId& id : ids) {
      const VkSmartPtr<VkIfcInstance> instance = VkDAI::openInstance(id);
      kinds += instance->getInstanceType() != nullptr;
    }
  }
  benchmark::DoNotOptimize(kinds);
  state.SetItemsProcessed(state.iterations() * ids.size());
}
BENCHMARK(BM_OpenInstances)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
