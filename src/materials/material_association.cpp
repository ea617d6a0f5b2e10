/*
 * Links products to materials, choosing the form by how many materials count and by the schema.
 * CountedMaterials exports and counts them, and associateSingleOrList settles none, one, or a list
 * before IFC4. Several materials from IFC4 on are left to the caller: associateMaterials builds a
 * constituent set, associateItemMaterialsIfPlain reports false. Single materials and profile sets
 * go into the map of material associations, lists into the map of usages.
 */
#include "materials/material_association.h"

#include "hv/vk_hv_database.h"
#include "hv/vk_hv_gstyle.h"
#include "materials/material_definitions.h"
#include "materials/material_usages.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

// The materials that made an instance, in the form the schema counts them:
// before IFC4 every instance (repeats included), from IFC4 on each material
// element once.
class CountedMaterials {
 public:
  explicit CountedMaterials(VkDAI::Model* model)
      : m_model(model), m_beforeIfc4(exportContext()->isBeforeIfc4()) {}

  // A material that exports to no instance is not counted. The materials A, A, B count as three
  // before IFC4 and as two from then on.
  void add(const VkHvObjectId& material) {
    const VkDAIObjectId instance = exportMaterial(m_model, material);
    if (instance.isNull()) return;
    if (m_beforeIfc4) {
      m_instances.append(instance);
    } else {
      m_ids.insert(material);
    }
  }
  std::size_t count() const { return m_beforeIfc4 ? m_instances.size() : m_ids.size(); }
  bool beforeIfc4() const { return m_beforeIfc4; }
  const std::set<VkHvObjectId>& ids() const { return m_ids; }
  // The one counted material's instance, or the list of all of them.
  VkDAIObjectId single() const {
    // Needs a count of at least one, as both forms read the first entry unchecked.
    return m_beforeIfc4 ? m_instances[0] : exportMaterial(m_model, *m_ids.begin());
  }
  // Meaningful only before IFC4; afterwards the instances are not gathered and the list would be
  // empty.
  VkDAIObjectId list() const { return getOrCreateMaterialList(m_model, m_instances); }

 private:
  VkDAI::Model* m_model;
  bool m_beforeIfc4;
  VkArray<VkDAIObjectId> m_instances;
  std::set<VkHvObjectId> m_ids;
};

// One material, or a list before IFC4; true when that settled the link.
bool associateSingleOrList(const CountedMaterials& counted, const VkDAIObjectId& related) {
  // No material counts as settled, so callers do not go on to build an empty constituent set.
  if (counted.count() == 0) return true;
  if (counted.count() == 1) {
    associateMaterialInstance(related, counted.single());
    return true;
  }
  if (!counted.beforeIfc4()) return false;
  addMaterialAssociation(getMaterialUsageKeyCache().usages(), counted.list(), related);
  return true;
}

}  // namespace

// False means that one side was null and nothing was linked, so callers may pass an absent type
// object.
bool associateMaterialInstance(const VkDAIObjectId& related, const VkDAIObjectId& material) {
  if (related.isNull() || material.isNull()) return false;
  addMaterialAssociation(getMaterialAssociations(), material, related);
  return true;
}

void associateMaterialById(VkDAI::Model* model, const VkDAIObjectId& related, const VkHvObjectId& material) {
  if (material.isNull()) return;
  const VkDAIObjectId instance = exportMaterial(model, material);
  if (!instance.isNull()) addMaterialAssociation(getMaterialAssociations(), instance, related);
}

void associateDistinctMaterials(VkDAI::Model* model, const VkDAIObjectId& related,
                                const VkArray<VkHvObjectId>& materials) {
  // Most products are of one material: it is associated as the count of one
  // would associate it, without the sets that count several.
  if (materials.size() == 1) {
    associateMaterialInstance(related, exportMaterial(model, materials[0]));
    return;
  }
  // The set removes repeats before the counting, so A, A is one material here even before IFC4,
  // where associateItemMaterialsIfPlain would make a list of two.
  associateMaterials(model, related, std::set<VkHvObjectId>(materials.begin(), materials.end()));
}

void associateMaterials(VkDAI::Model* model, const VkDAIObjectId& related,
                        const std::set<VkHvObjectId>& materials) {
  CountedMaterials counted(model);
  for (const VkHvObjectId& material : materials) counted.add(material);
  if (associateSingleOrList(counted, related)) return;
  // Reached only from IFC4 on with several materials. The constituents start from an empty name
  // cache, so names left by an earlier product do not carry over.
  getMaterialNameCache().clear();
  VkArray<VkDAIObjectId> constituents;
  for (const VkHvObjectId& material : counted.ids()) {
    const VkDAIObjectId constituent = getOrCreateMaterialConstituentById(model, material);
    if (!constituent.isNull()) constituents.append(constituent);
  }
  getOrCreateMaterialConstituentSet(model, related, constituents, VkString(), VkString());
}

bool associateItemMaterialsIfPlain(VkDAI::Model* model, const VkDAIObjectId& related,
                                   const VkArray<VkHvObjectId>& itemMaterials) {
  CountedMaterials counted(model);
  for (const VkHvObjectId& material : itemMaterials) counted.add(material);
  if (associateSingleOrList(counted, related)) return true;
  // Nothing has been linked at this point. The name cache is emptied as in associateMaterials, so
  // a caller that goes on to constituents starts alike.
  getMaterialNameCache().clear();
  return false;
}

void associateMaterialProfileSet(VkDAI::Model* model, const VkHvElement& symbol, const VkDAIObjectId& related,
                                 const MaterialProfileInfo& profiles) {
  const VkDAIObjectId profileSet = getOrCreateMaterialProfileSet(model, symbol, profiles);
  if (!profileSet.isNull()) addMaterialAssociation(getMaterialAssociations(), profileSet, related);
}

// Follows the element's category to its projection graphics style and takes that style's material.
// A missing database, tracking or style ends in a null id, which callers have to expect.
VkHvObjectId getCategoryMaterialId(const VkHvElement& element) {
  VkHvDatabase* database = element.getDatabase();
  if (!database) return VkHvObjectId();
  const auto tracking = database->appInfo<VkHvCategoryTracking>(VkHv::ManagerType::kCategoryTracking);
  if (!tracking) return VkHvObjectId();
  const VkHvObjectId style =
      tracking->getGStyleId(element.getHeaderCategoryId().getHandle(), VkHvGStyleElem::kProjection);
  const VkSmartPtr<VkHvGStyleElem> opened = style.openAs<VkHvGStyleElem>();
  return opened ? opened->getGStyle()->getMaterialElemId() : VkHvObjectId();
}

}  // namespace WQ_IFCEXPORT
