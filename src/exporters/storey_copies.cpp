/*
 * Places the copies of a stair or ramp on further storeys and supplies their names and type text.
 * The container's position is read once, before the copies are made, so it must already stand
 * where the copies should follow it.
 */
#include "exporters/storey_copies.h"

#include "geometry/export_length.h"
#include "ifc/creators_geometry.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/snapped_geometry.h"
#include "placement/placement_matrices.h"
#include "run/export_context.h"

namespace WQ_IFCEXPORT {

VkArray<StoreyCopyLevel> makeStoreyCopyLevels(VkDAI::Model& model, const ElementPlacement& placement,
                                              const VkDAIObjectId& container,
                                              const StairLevelOffsets& offsets) {
  VkArray<StoreyCopyLevel> levels;
  const VkDAIObjectId containerPlacement = getObjectPlacement(container);
  if (!openInstance(containerPlacement)) return levels;
  // Where the container stands on its storey, however deep its placement
  // is nested there.
  const VkDAIObjectId ownStorey =
      placement.levelInfo ? placement.levelInfo->getStoreyPlacement() : VkDAIObjectId();
  // Without a placement of its own storey, the frame comes from the container's whole computed
  // placement.
  const VkGeMatrix3d frame = ownStorey.isValid() ? getPlacementMatrixRelativeTo(containerPlacement, ownStorey)
                                                 : getComputedPlacementMatrix(containerPlacement);
  const VkGePoint3d origin = frame.getCsOrigin();
  const VkGeVector3d zAxis = frame.getCsZAxis();
  const VkGeVector3d xAxis = frame.getCsXAxis();
  // Starts at 1 because the first offset, 0.0, is the element itself.
  for (unsigned j = 1; j < offsets.size(); ++j) {
    VkDAIObjectId storeyPlacement;
    double heightAbove = 0.0;
    // The height left above the found level is in feet and is converted before it joins the
    // origin. For an offset of 20 on a level that leaves 2, the copy stands at origin.z +
    // toExportLength(2).
    VkLevelInfoPtr level = placement.findLevelAtElevation(offsets[j], 1.0, storeyPlacement, heightAbove);
    if (!level) {
      level = placement.levelInfo;
      storeyPlacement = ownStorey;
      heightAbove = offsets[j];
    }
    // As high above the raised point as the container above its level (a
    // body build can move its placement to the body).
    const VkGePoint3d raised(origin.x, origin.y, origin.z + toExportLength(heightAbove));
    levels.append({level, createLocalPlacementAt(&model, storeyPlacement, &raised, &zAxis, &xAxis)});
  }
  return levels;
}

// "Stair" and 3 give "Stair : 3".
VkString storeyCopyName(const VkString& name, int storey) {
  return name.isEmpty() ? VkString::formatted(L"%d", storey)
                        : VkString::formatted(L"%ls : %d", name.c_str(), storey);
}

VkAnsiString readShapeOrPredefinedType(const VkDAIObjectId& instance) {
  const VkIfcInstancePtr opened = openInstance(instance);
  if (!opened) return VkAnsiString();
  const VkIfc::AttributeId attribute =
      exportContext()->isBeforeIfc4() ? VkIfc::kShapeType : VkIfc::kPredefinedType;
  return VkAnsiString(readTextAttribute(*opened, attribute).toUtf8().c_str());
}

}  // namespace WQ_IFCEXPORT
