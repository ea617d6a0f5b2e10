// The creator engine on the instances a property-set export makes most:
// single values with wide names, the sets that hold them and the relations
// that give them to their elements, every set and relation with a GlobalId
// of the run's sequence, into a fresh model per run. The counter gives the
// time per set (its five values, the set and its relation); at 200,000 sets
// the run claims 400,000 GlobalIds, as many as a large building's sets do.
//
//   creator_bench
//   creator_bench --benchmark_filter='sets:200000'

#include <benchmark/benchmark.h>

#include <array>

#include "dai/vk_dai_instance.h"
#include "ifc/creators_properties.h"
#include "ifc/creators_relationships.h"
#include "ifc/global_id.h"
#include "run/export_state.h"

using namespace WQ_IFCEXPORT;

namespace {

// An instance of the entity with no attribute set: the kind checks of the
// creators look at nothing else.
VkDAIObjectId bareInstance(VkDAI::Model& model, const char* entity) {
  return model.appendEntityInstance(model.createEntityInstance(entity));
}

void BM_PropertySets(benchmark::State& state) {
  const auto sets = static_cast<int>(state.range(0));
  const std::array<VkString, 5> names = {L"Reference", L"AcousticRating", L"FireRating", L"IsExternal",
                                         L"ThermalTransmittance"};
  const VkRxValue value(VkDAI::TypedValue("IfcLabel", VkRxValue(VkAnsiString("EI 60"))));
  for (auto _ : state) {
    state.PauseTiming();
    resetExportState();
    const VkDAI::ModelPtr model = VkDAI::Model::createObject(VkDAI::Schema::get(VkDAI::kIfc4));
    setIfcModel(model);
    const VkDAIObjectId ownerHistory = bareInstance(*model, "IfcOwnerHistory");
    const VkArray<VkDAIObjectId> element{bareInstance(*model, "IfcWall")};
    state.ResumeTiming();
    for (int i = 0; i < sets; ++i) {
      VkArray<VkDAIObjectId> properties;
      for (const VkString& name : names) {
        properties.append(createIfcPropertySingleValue(model.get(), name, VkString(), value, {}));
      }
      const VkDAIObjectId set = createIfcPropertySet(model.get(), generateGuid(), ownerHistory,
                                                     L"Pset_WallCommon", VkString(), properties);
      createIfcRelDefinesByProperties(model.get(), generateGuid(), ownerHistory, VkString(), VkString(),
                                      element, set);
    }
    state.PauseTiming();
    resetExportState();
    state.ResumeTiming();
  }
  state.counters["per set"] =
      benchmark::Counter(sets, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PropertySets)->ArgName("sets")->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
