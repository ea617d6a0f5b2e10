/*
 * Turns the material or category colour of a placed node into a one-entry IFC colour list, then
 * ties a face set to that list. The id and opacity that createGeometryColourList yields are what
 * attachIndexedColourMap takes, and a null id passes through it as no map.
 */
#include "representation/face_colours.h"

#include <vector>

#include "ifc/creators_presentation.h"
#include "materials/geometry_material_ids.h"
#include "materials/surface_styles.h"

namespace WQ_IFCEXPORT {

VkDAIObjectId createColourRgbListFromColor(VkDAI::Model* model, const VkHvCmColor& color) {
  // The divisor is a double, so the bytes are not cut to whole numbers: 51 becomes 0.2.
  return createIfcColourRgbList(model, {{color.red() / 255.0, color.green() / 255.0, color.blue() / 255.0}});
}

VkDAIObjectId createGeometryColourList(VkDAI::Model* model, const VkHvElement* element,
                                       const PlacedNode& node, double& opacity) {
  const VkHvObjectId materialId = getGeometryMaterialId(node, model, element);
  if (materialId.isNull()) return VkDAIObjectId();
  VkHvCmColor color;
  double colourOpacity = 1.0;
  if (const VkSmartPtr<VkHvMaterialElem> material = materialId.openAs<VkHvMaterialElem>()) {
    // Transparency is a percentage and opacity its complement as a fraction: 25 gives 0.75.
    colourOpacity = (100.0 - material->getMaterial()->getTransparency()) / 100.0;
    color = material->getMaterial()->getColor();
  } else if (element) {
    color = getCategoryColor(*element, colourOpacity);
  }
  if (color.isNone()) return VkDAIObjectId();
  // Set only once a colour is certain, so an early return leaves the caller's value alone.
  opacity = colourOpacity;
  return createColourRgbListFromColor(model, color);
}

void attachIndexedColourMap(VkDAI::Model* model, const VkDAIObjectId& faceSet, std::uint32_t faceCount,
                            const VkDAIObjectId& colourList, double opacity) {
  // IFC wants at least one index: a set without faces gets no map.
  if (colourList.isNull() || faceSet.isNull() || faceCount == 0) return;
  // One index per face, counted from 1: three faces give 1, 1, 1.
  createIfcIndexedColourMap(model, faceSet, &opacity, colourList,
                            VkArray<int>(std::vector<int>(faceCount, 1)));
}

}  // namespace WQ_IFCEXPORT
