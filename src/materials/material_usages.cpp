/*
 * Makes layer-set usages, profile-set usages and profile sets, and returns an existing one where
 * it can. Usages are found through a text key built from the set and the placement values, profile
 * sets through the symbol's id in the layer-set cache. A caller first obtains the set and then
 * asks for its usage, because the key is read from the live set instance.
 */
#include "materials/material_usages.h"

#include "hv/vk_hv_family.h"
#include "ifc/creators_materials.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "kernel/vk_error.h"
#include "materials/material_caches.h"
#include "materials/material_definitions.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

// Throws instead of returning empty text, so no usage is looked up or made for a set that cannot
// be opened.
VkString textOf(const VkDAIObjectId& instance, VkIfc::AttributeId attribute) {
  const VkIfcInstancePtr opened = openInstance(instance);
  if (!opened) throw VkError(eInvalidObjectId, L"a material usage needs a live material definition");
  return readTextAttribute(*opened, attribute);
}

// Serves the key only; the creator receives the number itself.
const wchar_t* axisText(int direction) {
  static const wchar_t* const kAxes[] = {L"Axis1", L"Axis2", L"Axis3"};
  return direction >= 0 && direction <= 2 ? kAxes[direction] : L"";
}

const wchar_t* senseText(int sense) {
  return sense == 0 ? L"Positive" : sense == 1 ? L"Negative" : L"";
}

// The usage stored under the key, else the one made now and stored.
template <class Make>
VkDAIObjectId findOrMakeUsage(const VkString& key, Make make) {
  // A null id from the cache counts as a miss, and only then does make run, so a hit adds no
  // instance to the model.
  MaterialUsageKeyCache& cache = getMaterialUsageKeyCache();
  const VkDAIObjectId found = cache.findByKey(key);
  if (!found.isNull()) return found;
  const VkDAIObjectId usage = make();
  cache.insert(usage, key);
  return usage;
}

// Sets of one name may hold different layers or profiles (types of one name
// in two families), so a usage belongs to its set instance, not its name.
VkString setKeyPart(const VkDAIObjectId& set, VkIfc::AttributeId name) {
  // A set named "Wall 200" with handle 57 gives "Wall 200#57".
  return VkString::formatted(L"%ls#%llu", textOf(set, name),
                             static_cast<unsigned long long>(set.getHandle()));
}

}  // namespace

VkDAIObjectId getOrCreateMaterialLayerSetUsage(VkDAI::Model* model, const VkDAIObjectId& layerSet,
                                               int direction, int sense, double offset) {
  // With direction 1, sense 0 and offset 0.1 the key ends in ":Axis2:Positive:0.100000". An offset
  // of 0.1000001 prints the same and gets the usage made first, with the offset of that first
  // call.
  const VkString key = VkString::formatted(L"%ls:%ls:%ls:%f", setKeyPart(layerSet, VkIfc::kLayerSetName),
                                           axisText(direction), senseText(sense), offset);
  return findOrMakeUsage(
      key, [&] { return createIfcMaterialLayerSetUsage(model, layerSet, direction, sense, offset); });
}

VkDAIObjectId getOrCreateMaterialProfileSetUsage(VkDAI::Model* model, const VkDAIObjectId& profileSet,
                                                 const int* cardinalPoint) {
  const VkString name = setKeyPart(profileSet, VkIfc::kName);
  // Without a cardinal point the key ends in the bare colon, as in "Beam#12:", which differs from
  // that of every given point, such as "Beam#12:5".
  const VkString key = cardinalPoint ? VkString::formatted(L"%ls:%d", name, *cardinalPoint) : name + L":";
  return findOrMakeUsage(
      key, [&] { return createIfcMaterialProfileSetUsage(model, profileSet, cardinalPoint, nullptr); });
}

VkDAIObjectId getOrCreateMaterialProfileSet(VkDAI::Model* model, const VkHvElement& symbol,
                                            const MaterialProfileInfo& profiles) {
  MaterialLayerSetCache& cache = getMaterialLayerSetCache();
  const VkDAIObjectId found = cache.findProfileSet(symbol.objectId());
  if (!found.isNull()) return found;
  if (profiles.isEmpty()) return VkDAIObjectId();
  const ExportContext& context = *exportContext();
  const VkString name = symbol.getElementName();
  VkArray<VkDAIObjectId> materialProfiles;
  for (const auto& [material, profile] : profiles.getMaterialProfilePairs()) {
    const VkDAIObjectId instance = exportMaterial(model, material);
    // The test follows exportMaterial on purpose: the material has to be made even where the
    // schema or view takes no profiles.
    if (instance.isNull() || context.isBeforeIfc4() || context.isIfc4ReferenceView()) continue;
    materialProfiles.append(
        createIfcMaterialProfile(model, profile, name, VkString(), instance, nullptr, VkString()));
  }
  // An empty result is not recorded, so a later call for the same symbol tries again with its own
  // profiles.
  if (materialProfiles.isEmpty()) return VkDAIObjectId();
  const VkDAIObjectId set =
      createIfcMaterialProfileSet(model, materialProfiles, name, VkString(), VkDAIObjectId());
  cache.recordProfileSet(symbol.objectId(), set);
  return set;
}

}  // namespace WQ_IFCEXPORT
