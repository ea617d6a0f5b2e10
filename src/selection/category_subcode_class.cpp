/*
 * Answers class and predefined-type questions for two categories that need more than their own id.
 * The category handle picks the rule, and the rule turns the element into a finer key: the wall
 * type's function number, or the style category on which the drawn geometry agrees. The value for
 * that key comes from the run's caches in element_class, and a false return sends the caller back
 * to the plain category.
 */
#include "selection/category_subcode_class.h"

#include "geometry/geometry_options.h"
#include "geometry/geometry_walk.h"
#include "hv/vk_hv_gstyle.h"
#include "hv/vk_hv_host_obj.h"
#include "kernel/vk_error.h"
#include "selection/element_class.h"

namespace WQ_IFCEXPORT {

namespace {

// The wall's type, opened; null when the wall has none.
VkSmartPtr<VkHvWallType> openWallType(const VkHvVWall& wall) {
  const VkHvObjectId& typeId = wall.getTypeID();
  if (typeId.isNull()) return nullptr;
  VkRxObjectPtr type;
  const VkResult opened = typeId.openObject(type);
  // A type id that is set but does not open is an error: a null return would pass for a wall
  // without type and quietly give it the category's own entry.
  if (opened != eOk)
    throw VkError_WithId(opened, static_cast<std::uint64_t>(typeId.getHandle()), L"wall type");
  return VkSmartPtr<VkHvWallType>(type.get());
}

}  // namespace

bool resolveClassByWallFunctionOrSubcategory(const VkDAI::Model* model, const VkHvElement* element,
                                             const VkHvObjectId& categoryId, bool wantClass,
                                             VkAnsiString& result) {
  if (!element) return false;
  switch (categoryId.getHandle()) {
    case kWallCategory:
      // The kind test must come before the static_cast, since the category alone does not prove
      // that the element is a VkHvVWall.
      return element->isKindOf(VkHvVWall::desc()) &&
             resolveWallClassByFunction(model, static_cast<const VkHvVWall&>(*element), categoryId, wantClass,
                                        result);
    case kSubcategoryClassCategory:
      return resolveClassBySubcategory(model, *element, categoryId, wantClass, result);
    default:
      return false;
  }
}

bool resolveWallClassByFunction(const VkDAI::Model* model, const VkHvVWall& wall,
                                const VkHvObjectId& categoryId, bool wantClass, VkAnsiString& result) {
  const VkSmartPtr<VkHvWallType> wallType = openWallType(wall);
  if (!wallType) return false;
  // The parameter, not the type's stored function: it is what the user
  // edits, and a type without it takes no rule of its own.
  int function = 0;
  if (wallType->getParam(VkHv::BuiltInParameter::kFunctionParam, function) != eOk) return false;
  // Both answers use the function as sub-code: a wall whose type has function 2 is looked up under
  // (-2000011, 2).
  if (wantClass) return getElementCategoryIfcClassForSubCode(model, &wall, categoryId, function, result);
  result = getCategoryPredefinedType(model, &wall, categoryId, function);
  return true;
}

bool resolveClassBySubcategory(const VkDAI::Model* model, const VkHvElement& element, const VkHvObjectId&,
                               bool wantClass, VkAnsiString& result) {
  const VkSmartPtr<VkHvGElement> geometry = element.getGeometry(makeGeometryOptions());
  if (!geometry) return false;
  const SolidsAndMeshes nodes = collectSolidsAndMeshes(PlacedGroup{geometry, VkGeMatrix3d()});
  VkHvObjectId styleCategory;
  bool seen = false;
  // Both loops share styleCategory and seen, so a mesh is held against the category that a solid
  // has set.
  for (const PlacedSolid& solid : nodes.solids()) {
    if (!accumulateStyleCategory(solid.node.get(), styleCategory, seen)) return false;
  }
  for (const PlacedMesh& mesh : nodes.meshes()) {
    if (!accumulateStyleCategory(mesh.node.get(), styleCategory, seen)) return false;
  }
  // Without styled geometry the id is still null here, and the cached lookup answers false for it.
  if (wantClass) return getCategoryIfcClassCached(model, styleCategory, result);
  if (styleCategory.getHandle() != kFloorSubcategory) return false;
  VkAnsiString floorClass;
  getCategoryIfcClassCached(model, styleCategory, floorClass);
  if (floorClass.iEquals("IfcSlab")) {
    result = "FLOOR";
  } else if (floorClass.iEquals("IfcCovering")) {
    result = "FLOORING";
  } else {
    return false;
  }
  return true;
}

bool accumulateStyleCategory(const VkRxObject* node, VkHvObjectId& styleCategory, bool& seen) {
  if (!node || !node->isKindOf(VkHvGNode::desc())) return true;
  const VkHvObjectId& styleId = static_cast<const VkHvGNode*>(node)->getGStyleId();
  const VkSmartPtr<VkHvGStyleElem> style = styleId.openAs<VkHvGStyleElem>();
  if (!style || style->getGStyleCategoryId().isNull()) return true;
  const VkHvObjectId& category = style->getGStyleCategoryId();
  if (!seen) {
    seen = true;
    styleCategory = category;
    return true;
  }
  if (category == styleCategory) return true;
  // Nodes styled A, none, A keep A; with A, B the id is cleared, so A cannot be taken for the
  // shared category.
  styleCategory = VkHvObjectId();
  return false;
}

}  // namespace WQ_IFCEXPORT
