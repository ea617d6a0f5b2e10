#include "representation/representation_types.h"

#include <initializer_list>
#include <string_view>

#include "ifc/instance_checks.h"
#include "run/export_context.h"

namespace WQ_IFCEXPORT {

namespace {

using namespace VkIfc;

// The item kinds one type allows: an item fits when it is of one of the
// kinds and of none of the excluded ones. Kinds a schema does not hold
// match nothing in it.
struct TypeRule {
  std::wstring_view type;
  EntityKindList kinds;
  EntityKindList excluded = {};
};

// The rules of the IFC2X2 and IFC2X3 family.
const TypeRule kRulesBeforeIfc4[] = {
    {L"SweptSolid", {kIfcSweptAreaSolid}},
    {L"AdvancedSweptSolid", {kIfcSurfaceCurveSweptAreaSolid, kIfcSweptDiskSolid}},
    {L"Brep", {kIfcFacetedBrep}},
    {L"SolidModel", {kIfcSolidModel}},
    {L"SurfaceModel", {kIfcShellBasedSurfaceModel, kIfcFaceBasedSurfaceModel, kIfcFacetedBrep}},
    {L"CSG", {kIfcBooleanResult}},
    {L"Clipping", {kIfcBooleanClippingResult}},
    {L"GeometricSet", {kIfcGeometricSet, kIfcPoint, kIfcCurve, kIfcSurface}},
    {L"MappedRepresentation", {kIfcMappedItem}},
};

// The rules from IFC4 on; IFC4X3 adds the horizontally sectioned solid to
// the advanced sweeps, a kind the earlier schemas do not hold.
const TypeRule kRulesFromIfc4[] = {
    {L"SweptSolid",
     {kIfcExtrudedAreaSolid, kIfcRevolvedAreaSolid},
     {kIfcExtrudedAreaSolidTapered, kIfcRevolvedAreaSolidTapered}},
    {L"AdvancedSweptSolid", {kIfcSweptAreaSolid, kIfcSweptDiskSolid, kIfcSectionedSolidHorizontal}},
    {L"Brep", {kIfcFacetedBrep}},
    {L"AdvancedBrep", {kIfcManifoldSolidBrep}},
    {L"Tessellation", {kIfcTessellatedItem}},
    {L"SolidModel", {kIfcSolidModel}},
    {L"SurfaceModel", {kIfcTessellatedItem, kIfcShellBasedSurfaceModel, kIfcFaceBasedSurfaceModel}},
    {L"SurfaceOrSolidModel",
     {kIfcTessellatedItem, kIfcShellBasedSurfaceModel, kIfcFaceBasedSurfaceModel, kIfcSolidModel}},
    {L"CSG", {kIfcBooleanResult, kIfcCsgPrimitive3D, kIfcCsgSolid}},
    {L"Clipping", {kIfcCsgSolid, kIfcBooleanClippingResult}},
    {L"GeometricSet", {kIfcGeometricSet, kIfcPoint, kIfcCurve, kIfcSurface}},
    {L"MappedRepresentation", {kIfcMappedItem}},
};

const TypeRule* findRule(const VkString& type) {
  const auto find = [&](const auto& rules) -> const TypeRule* {
    for (const TypeRule& rule : rules)
      if (type == rule.type.data()) return &rule;
    return nullptr;
  };
  return exportContext()->isBeforeIfc4() ? find(kRulesBeforeIfc4) : find(kRulesFromIfc4);
}

bool fits(const TypeRule& rule, const VkDAIObjectId& item) {
  return isInstanceKindOfAny(item, rule.kinds) && !isInstanceKindOfAny(item, rule.excluded);
}

}  // namespace

bool itemsFitRepresentationType(const VkString& type, const VkArray<VkDAIObjectId>& items) {
  const TypeRule* rule = findRule(type);
  if (!rule) return false;
  for (const VkDAIObjectId& item : items)
    if (!fits(*rule, item)) return false;
  return true;
}

VkString representationTypeForItems(const VkString& type, const VkString& addedType,
                                    const VkArray<VkDAIObjectId>& items) {
  if (type == addedType) return type;
  // A mixed type the schema does not know (SurfaceOrSolidModel before
  // IFC4) fits nothing and is passed over.
  for (const VkString& candidate :
       {type, addedType, VkString(L"SolidModel"), VkString(L"SurfaceOrSolidModel"), VkString(L"SurfaceModel"),
        VkString(L"GeometricSet")}) {
    if (itemsFitRepresentationType(candidate, items)) return candidate;
  }
  return type;
}

}  // namespace WQ_IFCEXPORT
