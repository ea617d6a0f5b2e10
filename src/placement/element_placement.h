#pragma once
// The placement of one exported element. Constructing an ElementPlacement
// chooses the element's level, writes its IfcLocalPlacement relative to the
// storey placement of that level, and pushes onto the transform stack the
// matrix that takes model coordinates into the placement's coordinates; the
// destructor pops it. ElementPlacements (and the TransformScopes inside them)
// must end in the reverse order of their making; they live on their
// creator's stack and are neither copied nor moved.
//
// Transforms are in internal length units. A worldTransform is the element's
// own coordinate system in model coordinates: the pushed matrix takes the
// geometry, given in model coordinates, into it. A localTransform gives the
// placement its origin and axes, but the pushed matrix undoes only its axes.
// With both, the localTransform is used.

#include "dai/vk_dai_model.h"
#include "ge/vk_ge_matrix3d.h"
#include "hv/vk_hv_element.h"
#include "ifc/level_registry.h"
#include "ifc/product_collector.h"

namespace WQ_IFCEXPORT {

class ElementPlacement {
 public:
  // On the level given; without one, on the level of the element's host or
  // its own associated level, else on the level whose band holds the bottom
  // of its box. A level without record gives a placement without parent.
  ElementPlacement(VkDAI::Model* model, const VkHvElement& element, const VkGeMatrix3d* localTransform,
                   const VkGeMatrix3d* worldTransform, const VkHvObjectId& levelId);
  ~ElementPlacement();
  ElementPlacement(const ElementPlacement&) = delete;
  ElementPlacement& operator=(const ElementPlacement&) = delete;

  // On the level findElementLevel gives, without transforms.
  static ElementPlacement fromElement(VkDAI::Model* model, const VkHvElement& element);
  static ElementPlacement fromElementLevel(VkDAI::Model* model, const VkHvElement& element,
                                           const VkGeMatrix3d* localTransform,
                                           const VkGeMatrix3d* worldTransform);
  // The form most exporters use, with the level and container their
  // override (getSpatialContainerOverride) named: the site or the facility
  // as container gives a placement without parent and without level; a
  // storey container without level takes the override's level.
  static ElementPlacement fromLevelOrContainer(VkDAI::Model* model, const VkHvElement& element,
                                               const VkGeMatrix3d* localTransform,
                                               const VkGeMatrix3d* worldTransform,
                                               const VkHvObjectId& levelId,
                                               const VkDAIObjectId& containerInstance);
  // No parent, no level.
  static ElementPlacement absolute(VkDAI::Model* model, const VkHvElement& element,
                                   const VkGeMatrix3d* localTransform, const VkGeMatrix3d* worldTransform);

  // The level record whose band holds the elevation of the placement raised
  // by offset (the first in level id order; a level of height 0 has no upper
  // bound); empty when none. storeyPlacement is its storey's placement and
  // heightAbove (offset into the level, times factor), else null and 0.
  VkLevelInfoPtr findLevelAtElevation(double offset, double factor, VkDAIObjectId& storeyPlacement,
                                      double& heightAbove) const;

  ElementLevelReference levelReference() const { return {levelId, levelInfo}; }

  // The level the element is placed on (null when none), its record (empty
  // when it has none), the element's IfcLocalPlacement, and the level's
  // elevation (internal units; 0 without record).
  VkHvObjectId levelId;
  VkLevelInfoPtr levelInfo;
  VkDAIObjectId placement;
  double elevation = 0.0;

 private:
  struct Absolute {};
  ElementPlacement(Absolute, VkDAI::Model* model, const VkGeMatrix3d* localTransform,
                   const VkGeMatrix3d* worldTransform);
};

}  // namespace WQ_IFCEXPORT
