#include "materials/material_association.h"

#include <map>
#include <utility>

#include "hv/vk_hv_database.h"
#include "hv/vk_hv_gstyle.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "materials/geometry_material_ids.h"
#include "materials/material_definitions.h"
#include "materials/material_shape_aspect.h"
#include "materials/material_usages.h"
#include "module/export_context.h"
#include "module/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

using namespace VkIfc;

// The materials that made an instance, in the form the schema counts them:
// before IFC4 every instance (repeats included), from IFC4 on each material
// element once.
class CountedMaterials {
 public:
  explicit CountedMaterials(VkDAI::Model* model)
      : m_model(model), m_beforeIfc4(exportContext()->isBeforeIfc4()) {}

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
    return m_beforeIfc4 ? m_instances[0] : exportMaterial(m_model, *m_ids.begin());
  }
  VkDAIObjectId list() const { return getOrCreateMaterialList(m_model, m_instances); }

 private:
  VkDAI::Model* m_model;
  bool m_beforeIfc4;
  VkArray<VkDAIObjectId> m_instances;
  std::set<VkHvObjectId> m_ids;
};

// One material, or a list before IFC4; true when that settled the link.
bool associateSingleOrList(const CountedMaterials& counted, const VkDAIObjectId& related) {
  if (counted.count() == 0) return true;
  if (counted.count() == 1) {
    associateMaterialInstance(related, counted.single());
    return true;
  }
  if (!counted.beforeIfc4()) return false;
  addMaterialAssociation(getMaterialUsageKeyCache().usages(), counted.list(), related);
  return true;
}

VkIfcInstancePtr openOrNull(const VkDAIObjectId& id) {
  return id.isNull() ? VkIfcInstancePtr() : openInstance(id);
}

// The representation type of a product's first "Body" representation; for a
// mapped body the first mapped representation that names its type.
VkString productBodyType(const VkDAIObjectId& shape) {
  for (const VkDAIObjectId& representation : getShapeRepresentations(shape)) {
    const VkIfcInstancePtr opened = openOrNull(representation);
    if (!opened || readTextAttribute(*opened, kRepresentationIdentifier) != L"Body") continue;
    const VkString type = readTextAttribute(*opened, kRepresentationType);
    if (!type.iEquals(L"MappedRepresentation")) return type;
    for (const VkDAIObjectId& item : readIdListAttribute(*opened, kItems)) {
      if (!isInstanceKindOf(item, kIfcMappedItem)) continue;
      const VkIfcInstancePtr map = openOrNull(readIdAttribute(*openInstance(item), kMappingSource));
      const VkIfcInstancePtr mapped =
          map ? openOrNull(readIdAttribute(*map, kMappedRepresentation)) : nullptr;
      const VkString mappedType = mapped ? readTextAttribute(*mapped, kRepresentationType) : VkString();
      if (!mappedType.isEmpty()) return mappedType;
    }
    return type;
  }
  return VkString();
}

// The body that shape aspects of the related instance belong to: a
// product's definition shape, or a type's representation map of its body.
std::pair<VkDAIObjectId, VkString> findBodyHolder(const VkDAIObjectId& related) {
  if (isInstanceKindOf(related, kIfcProduct)) {
    const VkDAIObjectId shape = getProductRepresentation(related);
    return {shape, shape.isNull() ? VkString() : productBodyType(shape)};
  }
  if (!isInstanceKindOf(related, kIfcTypeProduct)) return {};
  for (const VkDAIObjectId& map : readIdListAttribute(*openInstance(related), kRepresentationMaps)) {
    const VkIfcInstancePtr opened = openOrNull(map);
    const VkIfcInstancePtr mapped =
        opened ? openOrNull(readIdAttribute(*opened, kMappedRepresentation)) : nullptr;
    if (mapped && readTextAttribute(*mapped, kRepresentationIdentifier).iEquals(L"Body")) {
      return {map, readTextAttribute(*mapped, kRepresentationType)};
    }
  }
  return {};
}

// Items grouped by name (code unit order, case counts), then material.
using ItemGroups = std::map<std::pair<VkString, VkHvObjectId>, std::set<VkDAIObjectId>>;

}  // namespace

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
  associateMaterials(model, related, std::set<VkHvObjectId>(materials.begin(), materials.end()));
}

void associateMaterials(VkDAI::Model* model, const VkDAIObjectId& related,
                        const std::set<VkHvObjectId>& materials) {
  CountedMaterials counted(model);
  for (const VkHvObjectId& material : materials) counted.add(material);
  if (associateSingleOrList(counted, related)) return;
  getMaterialNameCache().clear();
  VkArray<VkDAIObjectId> constituents;
  for (const VkHvObjectId& material : counted.ids()) {
    const VkDAIObjectId constituent = getOrCreateMaterialConstituentById(model, material);
    if (!constituent.isNull()) constituents.append(constituent);
  }
  getOrCreateMaterialConstituentSet(model, related, constituents, VkString(), VkString());
}

void associateRepresentationMaterials(VkDAI::Model* model, const VkHvElement* element,
                                      const VkDAIObjectId& related, const std::set<StyledItemEntry>& items) {
  CountedMaterials counted(model);
  for (const auto& [name, material, item] : items) counted.add(material);
  if (associateSingleOrList(counted, related)) return;
  getMaterialNameCache().clear();
  const auto [holder, representationType] = findBodyHolder(related);
  ItemGroups groups;
  for (const auto& [name, material, item] : items) groups[{name, material}].insert(item);
  VkArray<VkDAIObjectId> constituents;
  for (const auto& [key, groupItems] : groups) {
    const VkDAIObjectId constituent =
        getOrCreateMaterialConstituent(model, MaterialKey{key.first, key.second});
    if (!constituent.isNull()) constituents.append(constituent);
    createMaterialShapeAspect(model, element, holder, representationType, key.first, groupItems);
  }
  if (!constituents.isEmpty()) {
    getOrCreateMaterialConstituentSet(model, related, constituents, VkString(), VkString());
  }
}

void associateMaterialProfileSet(VkDAI::Model* model, const VkHvElement& symbol, const VkDAIObjectId& related,
                                 const MaterialProfileInfo& profiles) {
  const VkDAIObjectId profileSet = getOrCreateMaterialProfileSet(model, symbol, profiles);
  if (!profileSet.isNull()) addMaterialAssociation(getMaterialAssociations(), profileSet, related);
}

void exportElementMaterials(VkDAI::Model* model, const ElementExportRecord& record,
                            const VkHvElement* shapeElement, const VkHvElement* materialElement,
                            const PlacedNode& node, const VkDAIObjectId& related,
                            TypeObjectRecord& typeRecord) {
  if (!record.styledItems().empty()) {
    associateRepresentationMaterials(model, shapeElement, related, record.styledItems());
    return;
  }
  const VkArray<VkHvObjectId> ids = collectElementMaterialIds(node, shapeElement, materialElement);
  if (ids.isEmpty()) {
    associateDistinctMaterials(model, related, typeRecord.getIds());
    return;
  }
  associateDistinctMaterials(model, related, ids);
  if (typeRecord.getIds().isEmpty()) typeRecord.setIds(ids);
}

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
