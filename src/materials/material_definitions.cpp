/*
 * Turns material elements into IFC materials, lists, constituents and constituent sets, each by
 * the same steps: ask the registry or cache, create on a miss, store, return. Constituents rest on
 * exportMaterial, and sets take constituents made beforehand. Only the constituent-set functions
 * also relate their result to a product or type; a list or a single material is returned
 * unrelated, for the caller to link.
 */
#include "materials/material_definitions.h"

#include "ifc/category_state.h"
#include "ifc/creators_materials.h"
#include "ifc/creators_presentation.h"
#include "ifc/element_instance_registry.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/type_object_cache.h"
#include "materials/material_element.h"
#include "materials/surface_styles.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

// The styled representation that shows the material with its surface style.
void representMaterial(VkDAI::Model* model, const VkHvObjectId& material, const VkDAIObjectId& instance) {
  const ExportContext& context = *exportContext();
  const VkDAIObjectId style = exportSurfaceStyle(model, material);
  // The style has been exported by now, so the Reference View leaves out only the representation
  // built from here on.
  if (!style.isValid() || context.isIfc4ReferenceView()) return;
  // Before IFC4 a styled item takes its styles through an assignment, from IFC4 on directly. It
  // names no geometry item, since it styles a material and not a shape.
  const VkDAIObjectId styled =
      context.isBeforeIfc4()
          ? createIfcStyledItem(model, VkDAIObjectId(),
                                {createIfcPresentationStyleAssignment(model, {style})}, VkString())
          : createIfcStyledItem(model, VkDAIObjectId(), {style}, VkString());
  const VkDAIObjectId representation =
      createIfcStyledRepresentation(model, findNamedInstance(VkString()), L"Style", L"Material", {styled});
  // This last instance is the only one that points to the IfcMaterial; without it the styled
  // representation would belong to no material.
  createIfcMaterialDefinitionRepresentation(model, VkString(), VkString(), {representation}, instance);
}

VkString materialCategory(const VkHvObjectId& material) {
  const VkSmartPtr<VkHvMaterialElem> element = findMaterialElement(material);
  return element ? element->getMaterial()->getCategory() : VkString();
}

VkString nameOf(const VkDAIObjectId& instance) {
  const VkIfcInstancePtr opened = openInstance(instance);
  return opened ? readTextAttribute(*opened, VkIfc::kName) : VkString();
}

}  // namespace

VkDAIObjectId exportMaterial(VkDAI::Model* model, const VkHvObjectId& material) {
  ElementInstanceRegistry& registry = getMaterialRegistry();
  const VkDAIObjectId registered = registry.find(material);
  if (registered.isValid()) return registered;
  // Not null but not valid: the material was made earlier and is gone from the model, so its entry
  // is dropped and the material made afresh.
  if (!registered.isNull()) registry.forget(material);
  // Stays for a null id and for an element with an empty name. Constituents use "<Unnamed>"
  // without the leading blank.
  VkString name = L" <Unnamed>";
  VkString category;
  if (!material.isNull()) {
    // Throws for an id that does not open, before an instance is made or registered.
    const VkSmartPtr<VkHvMaterialElem> element = openMaterialElement(material);
    // A material of no name is still the element's material: it is written
    // as unnamed, since a material must have a name.
    if (!element->getName().isEmpty()) name = element->getName();
    if (exportContext()->isIfc4()) category = element->getMaterial()->getCategory();
  }
  const VkDAIObjectId instance = createIfcMaterial(model, name, VkString(), category);
  registry.set(material, instance, nullptr);
  // Reached only when the material has just been made, so an IfcMaterial gets at most one
  // representation from here. A null id has no element to take a style from.
  if (!material.isNull() && !exportContext()->isIfc2x2() && instance.isValid()) {
    representMaterial(model, material, instance);
  }
  return instance;
}

VkDAIObjectId getOrCreateMaterialList(VkDAI::Model* model, const VkArray<VkDAIObjectId>& materials) {
  // Two materials may share a name, so the list belongs to its material
  // instances, not to their names.
  VkString key;
  // Order and repeats count: Oak with handle 12 and Steel with handle 15 give
  // "Material:Oak#12,Material:Steel#15,", and the reverse order gives another key and so another
  // list.
  for (const VkDAIObjectId& material : materials)
    key += VkString::formatted(L"Material:%ls#%llu,", nameOf(material),
                               static_cast<unsigned long long>(material.getHandle()));
  MaterialUsageKeyCache& cache = getMaterialUsageKeyCache();
  const VkDAIObjectId found = cache.findByKey(key);
  if (!found.isNull()) return found;
  const VkDAIObjectId list = createIfcMaterialList(model, materials);
  cache.insert(list, key);
  return list;
}

// One material under two names, such as Frame and Panel, gives two constituents that share one
// IfcMaterial.
VkDAIObjectId getOrCreateMaterialConstituent(VkDAI::Model* model, const MaterialKey& key) {
  MaterialNameCache& cache = getMaterialNameCache();
  const VkDAIObjectId found = cache.find(key);
  // A null test is enough, because find has already dropped an instance that is no longer live.
  if (!found.isNull()) return found;
  const VkDAIObjectId material = exportMaterial(model, key.materialId);
  const VkDAIObjectId constituent = createIfcMaterialConstituent(model, material, key.name, VkString(),
                                                                 nullptr, materialCategory(key.materialId));
  cache.insert(key, constituent);
  return constituent;
}

VkDAIObjectId getOrCreateMaterialConstituentById(VkDAI::Model* model, const VkHvObjectId& material) {
  const VkDAIObjectId found = getMaterialNameCache().findByMaterial(material);
  if (!found.isNull()) return found;
  exportMaterial(model, material);
  // Name and fallback must match those in findByMaterial, or the lookup above would miss what is
  // stored here.
  return getOrCreateMaterialConstituent(model, MaterialKey{materialNameOr(material, L"<Unnamed>"), material});
}

VkDAIObjectId getOrCreateMaterialConstituentSet(VkDAI::Model* model, const VkDAIObjectId& related,
                                                const VkArray<VkDAIObjectId>& constituents,
                                                const VkString& name, const VkString& description) {
  // Stays null for a product that is not in the map and for an instance of neither kind; the set
  // is then still made and related, but not recorded for an element.
  VkHvObjectId element;
  if (isInstanceKindOf(related, VkIfc::kIfcProduct)) {
    const InstanceElementMap& elements = getInstanceElementMap();
    const auto found = elements.find(related);
    if (found != elements.end()) element = found->second;
  } else if (isInstanceKindOf(related, VkIfc::kIfcTypeProduct)) {
    element = getTypeObjectCache().findKey(related).typeElementId;
  }
  return getOrCreateElementConstituentSet(model, element, related, constituents, name, description);
}

VkDAIObjectId getOrCreateElementConstituentSet(VkDAI::Model* model, const VkHvObjectId& element,
                                               const VkDAIObjectId& related,
                                               const VkArray<VkDAIObjectId>& constituents,
                                               const VkString& name, const VkString& description) {
  // Serves the lookup alone, without order or repeats; the array itself goes to the creator. A set
  // made from handles 9, 4 is found again for 4, 9 and keeps the name and description of the first
  // call.
  const ConstituentIds ids(constituents.begin(), constituents.end());
  MaterialInstanceCache& cache = getMaterialInstanceCache();
  VkDAIObjectId set = cache.findBySet(ids);
  if (set.isNull()) set = createIfcMaterialConstituentSet(model, constituents, name, description);
  // Runs for a set found in the cache too: this is how a second product becomes related to a
  // shared set.
  cache.record(element, related, set, ids);
  return set;
}

}  // namespace WQ_IFCEXPORT
