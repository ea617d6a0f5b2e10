/*
 * Fills gaps the category mapping leaves: it reads the user's predefined type from parameters,
 * from the element first and then its type, and replaces a missing or proxy entity by one matching
 * the structural type. Both functions work from their arguments alone and keep nothing between
 * calls.
 */
#include "selection/entity_type_rules.h"

#include "dai/vk_dai_model.h"
#include "dai/vk_dai_schema.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"

namespace WQ_IFCEXPORT {

namespace {

struct StructuralEntity {
  int structType;
  const char* className;
  const char* defaultPredefinedType;
};

// A structural type without a row here leaves the record unchanged.
constexpr StructuralEntity kStructuralEntities[] = {
    {1, "IfcBeam", "BEAM"},
    {2, "IfcMember", "BRACE"},
    {3, "IfcColumn", "COLUMN"},
    {4, "IfcFooting", ""},
};

// Called for a record with an entity only. By identifier: every element's
// class is checked on its way through the export, some twice.
bool isProxyRecord(const VkDAI::Model& model, const EntityTypeInfo& info) {
  const VkDAI::Entity* entity = info.getEntity();
  const VkDAI::Schema& schema = *model.underlyingSchema();
  return entity == schema.entity(VkIfc::kIfcBuildingElementProxy) ||
         entity == schema.entity(VkIfc::kIfcBuildingElementProxyType);
}

}  // namespace

VkString getPredefinedTypeParameter(const VkHvElement& element, const VkHvElement* typeElement) {
  VkString text;
  const bool isType = element.isKindOf(VkHvSymbol::desc());
  element.getParam(isType ? VkHv::BuiltInParameter::kIfcExportPredefinedTypeType
                          : VkHv::BuiltInParameter::kIfcExportPredefinedType,
                   text);
  if (!text.isEmpty() || isType) return text;
  // Declared outside the block so that the opened type stays alive while typeElement points to it.
  VkHvElementPtr ownType;
  if (!typeElement) {
    ownType = element.getTypeID().openAs<VkHvElement>();
    typeElement = ownType.get();
  }
  if (typeElement) typeElement->getParam(VkHv::BuiltInParameter::kIfcExportPredefinedTypeType, text);
  return text;
}

EntityTypeInfo adjustProxyByStructuralType(const VkDAI::Model& model, const VkHvElement& element,
                                           const EntityTypeInfo& info) {
  // The null test comes first because isProxyRecord expects an entity.
  if (!info.isNull() && !isProxyRecord(model, info)) return info;
  if (!element.isKindOf(VkHvFamilyInstance::desc())) return info;
  const int structType = static_cast<const VkHvFamilyInstance&>(element).getBaseStructType();
  for (const StructuralEntity& row : kStructuralEntities) {
    if (row.structType != structType) continue;
    const VkAnsiString kept = info.getPredefinedType();
    EntityTypeInfo adjusted;
    // For structural type 1 an empty predefined type gives IfcBeam with BEAM, while a record
    // carrying JOIST gives IfcBeam with JOIST.
    adjusted.setFromClassName(&model, row.className, kept.isEmpty() ? row.defaultPredefinedType : kept);
    return adjusted;
  }
  return info;
}

}  // namespace WQ_IFCEXPORT
