#include "selection/entity_type_rules.h"

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"
#include "ifc/class_names.h"

namespace WQ_IFCEXPORT {

namespace {

struct StructuralEntity {
  int structType;
  const char* className;
  const char* defaultPredefinedType;
};

constexpr StructuralEntity kStructuralEntities[] = {
    {1, "IfcBeam", "BEAM"},
    {2, "IfcMember", "BRACE"},
    {3, "IfcColumn", "COLUMN"},
    {4, "IfcFooting", ""},
};

// Called for a record with an entity only.
bool isProxyRecord(const EntityTypeInfo& info) {
  const VkDAI::Entity* entity = info.getEntity();
  return isEntityNamed(entity, "IfcBuildingElementProxy") ||
         isEntityNamed(entity, "IfcBuildingElementProxyType");
}

}  // namespace

VkString getPredefinedTypeParameter(const VkHvElement& element, const VkHvElement* typeElement) {
  VkString text;
  const bool isType = element.isKindOf(VkHvSymbol::desc());
  element.getParam(isType ? VkHv::BuiltInParameter::kIfcExportPredefinedTypeType
                          : VkHv::BuiltInParameter::kIfcExportPredefinedType,
                   text);
  if (!text.isEmpty() || isType) return text;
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
  if (!info.isNull() && !isProxyRecord(info)) return info;
  if (!element.isKindOf(VkHvFamilyInstance::desc())) return info;
  const int structType = static_cast<const VkHvFamilyInstance&>(element).getBaseStructType();
  for (const StructuralEntity& row : kStructuralEntities) {
    if (row.structType != structType) continue;
    const VkAnsiString kept = info.getPredefinedType();
    EntityTypeInfo adjusted;
    adjusted.setFromClassName(&model, row.className, kept.isEmpty() ? row.defaultPredefinedType : kept);
    return adjusted;
  }
  return info;
}

}  // namespace WQ_IFCEXPORT
