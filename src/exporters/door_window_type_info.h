#pragma once
// What the IFC door and window entities need of one door or window instance
// beyond its geometry: its predefined type, the door's operation type (from
// the type's "Operation" parameter, else from the swing arcs the family draws
// in plan, turned to the other hand when the instance is mirrored), the
// window's partitioning type, the two flips and, for a host wall with a
// straight or circular axis, the side of the wall the family's body lies on.
// A plain copyable record, built complete by its constructor; it owns
// nothing: host and instance must outlive its use.

#include "dai/vk_dai_enum.h"
#include "dai/vk_dai_model.h"
#include "ge/vk_ge_matrix3d.h"
#include "ge/vk_ge_vector3d.h"
#include "ifc/entity_type_info.h"
#include "kernel/vk_string.h"

class VkHvElement;
class VkHvFamilyInstance;

namespace WQ_IFCEXPORT {

struct DoorWindowTypeInfo {
  struct Door {};
  struct Window {};

  DoorWindowTypeInfo() = default;
  DoorWindowTypeInfo(Door, VkDAI::Model& model, const VkHvFamilyInstance* instance, const VkHvElement* host,
                     const VkGeMatrix3d& instanceTransform, const EntityTypeInfo& entityType);
  DoorWindowTypeInfo(Window, VkDAI::Model& model, const VkHvFamilyInstance* instance, const VkHvElement* host,
                     const VkGeMatrix3d& instanceTransform, const EntityTypeInfo& entityType);

  // Tolerance of the arc-centre tests, in the database's length unit (feet).
  static constexpr double kPositionTolerance = 0.5;

  const VkHvElement* hostElement = nullptr;
  const VkHvFamilyInstance* familyInstance = nullptr;
  // The host is a wall whose location curve is a line or a circular or
  // elliptical arc.
  bool hostWallHasAxis = false;
  bool isDoor = false;
  bool isWindow = false;
  bool flippedX = false;
  bool flippedY = false;
  // The instance's Y axis points to the other side of the wall than the one
  // the family's body lies on.
  bool facingAgainstSide = false;
  bool onPositiveSide = true;
  VkAnsiString partitioningType = "NOTDEFINED";
  VkAnsiString userDefinedPartitioningType;
  VkAnsiString operationType = "NOTDEFINED";
  VkAnsiString userDefinedOperationType;
  VkAnsiString predefinedType;
  bool initialised = false;

  void initialise(bool door, bool window, const VkHvFamilyInstance* instance, const VkHvElement* host,
                  const EntityTypeInfo& entityType);
  void computeOperationType(VkDAI::Model& model, const VkHvFamilyInstance* instance,
                            const VkGeMatrix3d& instanceTransform);
  // Which of the family type's variants the instance needs, each a type
  // object of its own: 0 as the family draws it, plus 1 when it faces
  // against its side of the wall, plus 2 for a door mirrored to the other
  // hand (its operation type is the other hand's).
  int typeVariant() const;

 private:
  void computeWallSide(const VkHvFamilyInstance& instance, const VkGeMatrix3d& instanceTransform);
};

// The operation type the swing arcs of the family's plan view give;
// "NOTDEFINED" without instance, symbol, family or arcs.
VkAnsiString determineOperationType(const VkHvFamilyInstance* instance);
// The literal of the other hand ("SINGLE_SWING_LEFT" for a right swing, ...);
// any other text unchanged.
VkAnsiString mirrorOperationType(const VkAnsiString& operationType);
// The symbol's "WINDOW_PARTITIONING_TYPE" as a value of
// "IfcWindowTypePartitioningEnum" of the model; "NOTDEFINED" when absent or
// unknown.
VkDAI::Enum getWindowPartitioningType(VkDAI::Model& model, const VkHvElement* symbol);
// Components of magnitude 1e-10 or less become 0.
VkGeVector3d snapNearZero(const VkGeVector3d& vector);

}  // namespace WQ_IFCEXPORT
