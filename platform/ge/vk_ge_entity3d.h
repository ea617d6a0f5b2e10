#pragma once
// The root of curves and surfaces. type() is the exact kind; isKindOf(kind)
// is true for the exact kind and every more general kind it belongs to.
// copy() makes a new object of the same class that the caller owns.
// isEqualTo is true for an entity of the same kind and the same definition
// within the tolerance (points by equalPoint, directions by equalVector).
// transformBy throws VkError(eNotApplicable) when the transformed shape is not
// of the entity's kind (a circle under a non-uniform scaling).

#include "ge/vk_ge_entity_id.h"
#include "ge/vk_ge_matrix3d.h"

class VkGeEntity3d {
 public:
  virtual ~VkGeEntity3d() = default;

  virtual VkGe::EntityId type() const = 0;
  virtual bool isKindOf(VkGe::EntityId kind) const;
  virtual VkGeEntity3d* copy() const = 0;
  virtual bool isEqualTo(const VkGeEntity3d& other, const VkGeTol& tol = VkGeContext::gTol) const = 0;
  virtual VkGeEntity3d& transformBy(const VkGeMatrix3d& m) = 0;
  VkGeEntity3d& translateBy(const VkGeVector3d& offset);

 protected:
  VkGeEntity3d() = default;
  VkGeEntity3d(const VkGeEntity3d&) = default;
  VkGeEntity3d& operator=(const VkGeEntity3d&) = default;
};
