/*
 * Gives an element its IFC local placement, under a storey or without a parent, and keeps the
 * matching transform on the TransformStack while the object lives. The static functions settle the
 * level or choose the absolute form, and a constructor then creates the placement and pushes one
 * matrix, which the destructor pops. Objects must therefore end in the reverse order of their
 * creation. Placement origins are converted to export units, while the pushed matrices and the
 * elevations stay unscaled.
 */
#include "placement/element_placement.h"

#include <cmath>
#include <limits>
#include <optional>

#include "hv/vk_hv_built_in_category.h"
#include "hv/vk_hv_datum.h"
#include "hv/vk_hv_stairs.h"
#include "ifc/instance_checks.h"
#include "ifc/snapped_geometry.h"
#include "ifc/transform_stack.h"
#include "ifc/unit_registry.h"
#include "placement/container_override.h"
#include "placement/level_lookup.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

// A level's band starts this far (0.1 m, in feet) below its elevation.
constexpr double kBandBelowLevel = 0.32808398950131235;
constexpr double kBoundTolerance = 1e-8;
constexpr double kHeightTolerance = 1e-10;

VkGeMatrix3d lowering(double elevation) {
  return VkGeMatrix3d().setToTranslation(VkGeVector3d(0.0, 0.0, -elevation));
}

// Works on its own copy of the point, because scalePoint changes the coordinates in place and
// callers still need the unscaled ones for their matrix.
VkGePoint3d inExportUnits(VkGePoint3d point) {
  getUnitRegistry().scalePoint(VkHvSpecTypeId::kLength, point.x, point.y, point.z);
  return point;
}

// The element whose level an element takes: the stairs of a railing, the
// assembly of an assembly member; null when it has none (or it does not open).
VkHvElementPtr levelHost(const VkHvElement& element) {
  if (element.isA() == VkHvBaseRailing::desc()) {
    return static_cast<const VkHvBaseRailing&>(element).getStairsId().openAs<VkHvElement>();
  }
  if (element.getHeaderCategoryId().getHandle() == VkHv::BuiltInCategory::kAssemblies) {
    return element.getAssemblyInstanceId().openAs<VkHvElement>();
  }
  return VkHvElementPtr();
}

// An invalid box gives no height, which levelAtHeight answers with the lowest level.
std::optional<double> boxBottom(const VkHvElement& element) {
  const VkGeExtents3d box = element.getBBox();
  if (!box.isValidExtents()) return std::nullopt;
  return box.minPoint().z;
}

// The level whose band holds the height; without a match (or a height) the
// lowest level. Of several, the later in level id order wins.
VkHvObjectId levelAtHeight(const std::optional<double>& z) {
  VkHvObjectId matching, lowest;
  double lowestBound = std::numeric_limits<double>::max();
  for (const auto& [id, record] : getLevelRegistry().levels()) {
    const double bound = record->getElevation() - kBandBelowLevel;
    const double height = record->getHeight();
    // Each band ends where its level's height is used up, also shifted down by 0.328. With levels
    // at 0 and 10, both of height 10, the first band runs from -0.328 to 9.672, so a height of 9.8
    // belongs to the second level. A level of height zero has no upper end. The loop goes on after
    // a match, which lets a later level replace it.
    if (z && *z > bound - kBoundTolerance &&
        (std::fabs(height) <= kHeightTolerance || *z < bound + height - kHeightTolerance)) {
      matching = id;
    }
    if (lowestBound + kBoundTolerance > bound) {
      lowestBound = bound;
      lowest = id;
    }
  }
  // Null when the registry holds no levels.
  return matching.isNull() ? lowest : matching;
}

VkHvObjectId chooseLevel(const VkHvElement& element, const VkGeMatrix3d* localTransform,
                         const VkGeMatrix3d* worldTransform) {
  // Here the box alone decides, and neither a host nor an associated level is consulted.
  if (localTransform || element.isA() == VkHvCurveElem::desc()) return levelAtHeight(boxBottom(element));
  const VkHvElementPtr host = levelHost(element);
  const VkHvObjectId level = (host ? *host : element).getAssocLevelId();
  // With a world transform the associated level is passed over and the height decides, taken from
  // the element's own box first and from the host's only when that box is invalid.
  if (!level.isNull() && !worldTransform) return level;
  std::optional<double> z = boxBottom(element);
  if (!z && host) z = boxBottom(*host);
  return levelAtHeight(z);
}

}  // namespace

// A level passed in is used as it is, and only a null one is chosen here. Each initializer reads
// the member before it, so the class must declare levelId, levelInfo and elevation in this order.
// Without a level record the placement has no parent and the elevation is 0.
ElementPlacement::ElementPlacement(VkDAI::Model* model, const VkHvElement& element,
                                   const VkGeMatrix3d* localTransform, const VkGeMatrix3d* worldTransform,
                                   const VkHvObjectId& level)
    : levelId(level.isNull() ? chooseLevel(element, localTransform, worldTransform) : level),
      levelInfo(getLevelRegistry().findLevelInfo(levelId)),
      elevation(levelInfo ? levelInfo->getElevation() : 0.0) {
  const VkDAIObjectId storeyPlacement = levelInfo ? levelInfo->getStoreyPlacement() : VkDAIObjectId();
  VkGeMatrix3d matrix;
  if (localTransform) {
    const VkGeMatrix3d& l = *localTransform;
    // Only the axes are inverted, around a zero origin: the pushed matrix turns geometry into the
    // local axes but does not take off the transform's offset.
    matrix.setCoordSystem(VkGePoint3d::kOrigin, l.getCsXAxis(), l.getCsYAxis(), l.getCsZAxis()).invert();
    // The placement is relative to the storey, so the elevation comes off before scaling: an
    // origin at 13 on a level at 10 is written as 3 in export units.
    const VkGePoint3d origin = inExportUnits(l.getCsOrigin() - VkGeVector3d(0.0, 0.0, elevation));
    const VkGeVector3d axis = l.getCsZAxis(), refDirection = l.getCsXAxis();
    placement = createLocalPlacementAt(model, storeyPlacement, &origin, &axis, &refDirection);
  } else if (worldTransform) {
    const VkGeMatrix3d& w = *worldTransform;
    const VkGePoint3d lowered = w.getCsOrigin() - VkGeVector3d(0.0, 0.0, elevation);
    // Built from the lowered origin because the push below lowers points first. With elevation 10,
    // a point at the transform's origin height of 13 becomes 3 and then 0, relative to the
    // placement.
    matrix.setCoordSystem(lowered, w.getCsXAxis(), w.getCsYAxis(), w.getCsZAxis()).invert();
    const VkGePoint3d origin = inExportUnits(lowered);
    const VkGeVector3d axis = w.getCsZAxis(), refDirection = w.getCsXAxis();
    placement = createLocalPlacementAt(model, storeyPlacement, &origin, &axis, &refDirection);
  } else {
    placement = createLocalPlacementAt(model, storeyPlacement, nullptr, nullptr, nullptr);
  }
  // The right-hand factor acts first, so points are lowered before they are turned. The push comes
  // last: if creating the placement throws, nothing has been pushed, and the destructor of the
  // unfinished object does not run.
  TransformStack::push(matrix * lowering(elevation));
}

ElementPlacement::ElementPlacement(Absolute, VkDAI::Model* model, const VkGeMatrix3d* localTransform,
                                   const VkGeMatrix3d* worldTransform) {
  const VkGeMatrix3d* transform = localTransform ? localTransform : worldTransform;
  VkGeMatrix3d matrix;
  if (transform) {
    const VkGePoint3d origin = inExportUnits(transform->getCsOrigin());
    const VkGeVector3d axis = transform->getCsZAxis(), refDirection = transform->getCsXAxis();
    placement = createLocalPlacementAt(model, VkDAIObjectId(), &origin, &axis, &refDirection);
    // A local transform leaves the identity here, so its axes are not undone as they are in the
    // placement under a level.
    if (!localTransform) matrix = worldTransform->inverse();
  } else {
    placement = createLocalPlacementAt(model, VkDAIObjectId(), nullptr, nullptr, nullptr);
  }
  // Pushed even when it is the identity, since the destructor pops in every case.
  TransformStack::push(matrix);
}

ElementPlacement::~ElementPlacement() {
  TransformStack::pop();
}

// The object is returned directly, without a copy, so one push is matched by one pop.
ElementPlacement ElementPlacement::fromElement(VkDAI::Model* model, const VkHvElement& element) {
  return ElementPlacement(model, element, nullptr, nullptr, findElementLevel(element));
}

ElementPlacement ElementPlacement::fromElementLevel(VkDAI::Model* model, const VkHvElement& element,
                                                    const VkGeMatrix3d* localTransform,
                                                    const VkGeMatrix3d* worldTransform) {
  return ElementPlacement(model, element, localTransform, worldTransform, findElementLevel(element));
}

// A given level outranks the container, which is looked at only when levelId is null.
ElementPlacement ElementPlacement::fromLevelOrContainer(VkDAI::Model* model, const VkHvElement& element,
                                                        const VkGeMatrix3d* localTransform,
                                                        const VkGeMatrix3d* worldTransform,
                                                        const VkHvObjectId& levelId,
                                                        const VkDAIObjectId& containerInstance) {
  VkHvObjectId level = levelId;
  if (level.isNull() && !containerInstance.isNull()) {
    const VkIfcInstancePtr container = openInstance(containerInstance);
    // The site, and the facility whatever its entity, are placed at the origin.
    if (container &&
        (container->isInstanceOf(VkIfc::kIfcSite) || container->isInstanceOf(VkIfc::kIfcBuilding) ||
         containerInstance == getFacilityInstance())) {
      return absolute(model, element, localTransform, worldTransform);
    }
    if (container && container->isInstanceOf(VkIfc::kIfcBuildingStorey)) {
      VkDAIObjectId unused;
      // The override is read again for its level, since the container instance alone does not give
      // a level id.
      level = getSpatialContainerOverride(element, unused);
    }
  }
  // If this finds no level either, the constructor chooses one through chooseLevel.
  if (level.isNull()) level = findElementLevel(element);
  return ElementPlacement(model, element, localTransform, worldTransform, level);
}

ElementPlacement ElementPlacement::absolute(VkDAI::Model* model, const VkHvElement&,
                                            const VkGeMatrix3d* localTransform,
                                            const VkGeMatrix3d* worldTransform) {
  return ElementPlacement(Absolute{}, model, localTransform, worldTransform);
}

// The offset counts from this placement's elevation, and factor scales only heightAbove. Unlike in
// levelAtHeight, bands start at the elevation itself and the first match in registry order wins.
// With elevation 10 and offset 2, a level at 10 of height 10 gives a heightAbove of 2 times
// factor. Without a match the result and storeyPlacement are null and heightAbove is 0.
VkLevelInfoPtr ElementPlacement::findLevelAtElevation(double offset, double factor,
                                                      VkDAIObjectId& storeyPlacement,
                                                      double& heightAbove) const {
  storeyPlacement = VkDAIObjectId();
  heightAbove = 0.0;
  const double z = offset + elevation;
  for (const auto& [id, record] : getLevelRegistry().levels()) {
    const double e = record->getElevation(), h = record->getHeight();
    // The tolerance keeps a height that rounding put just under a level on that level, so
    // heightAbove can be slightly negative.
    if (e > z + kHeightTolerance) continue;
    if (std::fabs(h) <= kHeightTolerance || e + h - kHeightTolerance > z) {
      heightAbove = (z - e) * factor;
      storeyPlacement = record->getStoreyPlacement();
      return record;
    }
  }
  return VkLevelInfoPtr();
}

}  // namespace WQ_IFCEXPORT
