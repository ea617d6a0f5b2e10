/*
 * Works out the type facts of one door or window instance: predefined type, operation or
 * partitioning type, flips, and which side of the host wall its body lies on. The constructors run
 * initialise first, which stores the inputs and sets defaults, then computeOperationType, which
 * reads those fields and ends with the wall-side test when the host has a usable axis. Text from
 * parameters is matched against the enumeration literals of the model's schema, so the result
 * depends on the IFC version of the run. typeVariant condenses the flips and the wall side into a
 * small number that tells the type objects of one family symbol apart.
 */
#include "exporters/door_window_type_info.h"

#include <cmath>
#include <utility>

#include "exporters/door_window_enums.h"
#include "geometry/curve_helpers.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_host_obj.h"
#include "ifc/element_naming.h"
#include "ifc/entity_factory.h"
#include "ifc/parameter_getters.h"
#include "kernel/vk_error.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

bool isBeforeIfc4() {
  const ExportContext* context = exportContext();
  return context && context->isBeforeIfc4();
}

// The wall's location curve as a geometry-library curve; null without one.
VkSharedPtr<VkGeCurve3d> wallLocationCurve(const VkHvVWall* wall) {
  VkSharedPtr<VkGeCurve3d> curve;
  if (!wall) return curve;
  const VkHvGCurvePtr location = wall->getLocationCurve();
  // A failed conversion may have left something in the pointer, so it is reset: callers test only
  // for null.
  if (location && location->getGeCurve(curve) != eOk) curve = VkSharedPtr<VkGeCurve3d>();
  return curve;
}

const VkHvVWall* asWall(const VkHvElement* element) {
  // The kind test must precede the static_cast, which checks nothing itself. A null or non-wall
  // host gives null, which wallLocationCurve accepts.
  return element && element->isKindOf(VkHvVWall::desc()) ? static_cast<const VkHvVWall*>(element) : nullptr;
}

bool equalsNoCase(const VkAnsiString& text, const char* other) {
  return text.iEquals(other);
}

// The literal of the enumeration whose spelling without spaces and
// underscores equals the text (itself stripped), any case; the last equal
// literal wins. Empty when none.
VkAnsiString matchEnumerationLiteral(VkDAI::Model& model, const char* enumName, const VkString& text) {
  // Both sides are stripped before comparing, so "Single Swing Left" finds SINGLE_SWING_LEFT. The
  // literal is returned in the schema's spelling, not the user's.
  VkString stripped = text;
  removeSpacesAndUnderscores(stripped);
  const VkAnsiString wanted(stripped);
  const VkDAI::Enum value = createEnumValue(&model, enumName);
  VkAnsiString match;
  // Without a schema type there are no literals to walk; the empty result makes the caller keep
  // NOTDEFINED.
  if (!value.getSchemaType()) return match;
  for (const VkAnsiString& literal : value.getSchemaType()->elements()) {
    VkAnsiString candidate = literal;
    removeSpacesAndUnderscoresA(candidate);
    if (candidate.iEquals(wanted.view())) match = literal;
  }
  return match;
}

// A user-defined literal says nothing without its name: the name comes from
// the type's parameter, and a literal without one is written as not defined.
void takeUserDefinedName(const VkHvElement* type, const wchar_t* parameter, VkAnsiString& literal,
                         VkAnsiString& userDefined) {
  if (!equalsNoCase(literal, "USERDEFINED")) return;
  VkString name;
  if (type) getParameterStringOrType(type, parameter, name);
  if (name.isEmpty())
    literal = "NOTDEFINED";
  else
    userDefined = VkAnsiString(name);
}

}  // namespace

DoorWindowTypeInfo::DoorWindowTypeInfo(Door, VkDAI::Model& model, const VkHvFamilyInstance* instance,
                                       const VkHvElement* host, const VkGeMatrix3d& instanceTransform,
                                       const EntityTypeInfo& entityType) {
  // Must run before computeOperationType, which branches on isDoor and isWindow and reads the
  // flips, hostElement and hostWallHasAxis.
  initialise(true, false, instance, host, entityType);
  computeOperationType(model, instance, instanceTransform);
}

DoorWindowTypeInfo::DoorWindowTypeInfo(Window, VkDAI::Model& model, const VkHvFamilyInstance* instance,
                                       const VkHvElement* host, const VkGeMatrix3d& instanceTransform,
                                       const EntityTypeInfo& entityType) {
  initialise(false, true, instance, host, entityType);
  computeOperationType(model, instance, instanceTransform);
}

void DoorWindowTypeInfo::initialise(bool door, bool window, const VkHvFamilyInstance* instance,
                                    const VkHvElement* host, const EntityTypeInfo& entityType) {
  hostElement = host;
  familyInstance = instance;
  isDoor = door;
  isWindow = window;
  const VkAnsiString mapped = entityType.getPredefinedType();
  // Only the literal NOTDEFINED is replaced by the general DOOR or WINDOW; any other mapped text,
  // even an empty one, is kept as it is.
  const bool undefined = equalsNoCase(mapped, "NOTDEFINED");
  if (door) predefinedType = undefined ? VkAnsiString("DOOR") : mapped;
  if (window) predefinedType = undefined ? VkAnsiString("WINDOW") : mapped;
  facingAgainstSide = false;
  operationType = "NOTDEFINED";
  partitioningType = "NOTDEFINED";
  // A missing instance counts as not flipped on either axis.
  flippedX = instance && instance->getFlippedX();
  flippedY = instance && instance->getFlippedY();
  const VkSharedPtr<VkGeCurve3d> curve = wallLocationCurve(asWall(host));
  hostWallHasAxis = curve && isLineOrArcCurve(*curve);
  initialised = true;
}

void DoorWindowTypeInfo::computeOperationType(VkDAI::Model& model, const VkHvFamilyInstance* instance,
                                              const VkGeMatrix3d& instanceTransform) {
  if (isDoor) {
    // Named once: every door asks its type.
    static const ParameterName kOperation(L"Operation");
    const VkSmartPtr<VkHvElement> type = instance ? openElementType<VkHvElement>(*instance) : nullptr;
    VkString text;
    if (type) {
      getParameterStringOrType(ElementWithType(*type), kOperation, text);
      // The built-in construction type is a fallback, read only when the Operation parameter gave
      // no text.
      if (text.isEmpty()) type->getParam(VkHv::BuiltInParameter::kTypeConstructionType, text);
    }
    operationType = "NOTDEFINED";
    if (!text.isEmpty()) {
      // The enumeration has another name before IFC4, and the literals must come from the one the
      // model's schema knows.
      const VkAnsiString literal = matchEnumerationLiteral(
          model, isBeforeIfc4() ? "IfcDoorStyleOperationEnum" : "IfcDoorTypeOperationEnum", text);
      if (!literal.isEmpty()) operationType = literal;
    }
    // NOTDEFINED here means no text, no matching literal, or that literal itself. Only then are
    // the swing arcs consulted. A literal taken from a parameter describes the unflipped type, so
    // one flip turns SINGLE_SWING_LEFT into SINGLE_SWING_RIGHT, while two flips cancel out.
    if (equalsNoCase(operationType, "NOTDEFINED"))
      operationType = determineOperationType(instance);
    else if (flippedX != flippedY)
      operationType = mirrorOperationType(operationType);
    takeUserDefinedName(type.get(), L"UserDefinedOperationType", operationType, userDefinedOperationType);
  } else if (isWindow && !isBeforeIfc4() && instance && !instance->getFamilySymbolId().isNull()) {
    // Reached only from IFC4 on and with a symbol; otherwise partitioningType keeps the NOTDEFINED
    // set by initialise.
    const VkSmartPtr<VkHvFamilySymbol> symbol = instance->getFamilySymbolId().openAs<VkHvFamilySymbol>();
    partitioningType = getWindowPartitioningType(model, symbol.get()).getTextValue();
    takeUserDefinedName(symbol.get(), L"UserDefinedPartitioningType", partitioningType,
                        userDefinedPartitioningType);
  }
  if (hostWallHasAxis && instance) computeWallSide(*instance, instanceTransform);
}

int DoorWindowTypeInfo::typeVariant() const {
  if (!initialised) return 0;
  // A door flipped on one axis and facing against its side gives 1 + 2 = 3. Flipped on both axes
  // it keeps its hand and adds nothing; a window's flips are not counted.
  return (facingAgainstSide ? 1 : 0) + (isDoor && flippedX != flippedY ? 2 : 0);
}

void DoorWindowTypeInfo::computeWallSide(const VkHvFamilyInstance& instance,
                                         const VkGeMatrix3d& instanceTransform) {
  const VkHvVWall* wall = asWall(hostElement);
  onPositiveSide = true;
  // The early returns leave the defaults: positive side, not facing against it. A symbol that
  // cannot be opened throws instead.
  if (instance.getFamilySymbolId().isNull()) return;
  VkRxObjectPtr object;
  const VkResult opened = instance.getFamilySymbolId().openObject(object);
  if (opened != eOk) throw VkError(opened);
  const VkSmartPtr<VkHvFamilySymbol> symbol(object.get());
  const VkGeExtents3d box = symbol->getBBox();
  if (!box.isValidExtents()) return;
  // The box is in the symbol's coordinates, so its centre has to be moved by the instance
  // transform before it can be compared with the wall's curve.
  VkGePoint3d centre = box.minPoint() + (box.maxPoint() - box.minPoint()) * 0.5;
  centre.transformBy(instanceTransform);
  const VkSharedPtr<VkGeCurve3d> curve = wallLocationCurve(wall);
  if (!curve) return;
  // Walls stand upright: the extrusion direction of every wall is Z.
  const VkGeVector3d up(0.0, 0.0, 1.0);
  // The database keeps no host parameter for an instance: the side is
  // measured where the location curve comes nearest the body's centre.
  const double parameter = curve->paramOf(centre);
  VkArray<VkGeVector3d> derivatives;
  const VkGePoint3d onCurve = curve->evalPoint(parameter, 1, derivatives);
  // Without a derivative the wall is taken to run along X.
  const VkGeVector3d tangent = derivatives.isEmpty() ? VkGeVector3d(1.0, 0.0, 0.0) : derivatives[0];
  const VkGeVector3d normal = up.cross(tangent);
  // Only the sign counts, so the normal is not brought to unit length. The small negative limit
  // puts a centre lying on the curve on the positive side.
  onPositiveSide = normal.dot(centre - onCurve) > -1e-9;
  // For a wall along +X the normal is +Y. A body centre at y = 0.3 is on the positive side; with
  // the instance's Y axis at (0, -1, 0) the second test is false, the two differ, and the instance
  // faces against its side.
  facingAgainstSide = onPositiveSide != (normal.dot(instanceTransform.getCsYAxis()) > -1e-9);
}

VkAnsiString mirrorOperationType(const VkAnsiString& operationType) {
  // The keys are spelled without underscores because they are compared with stripped text; the
  // values carry the underscores of the literals to be written.
  static const std::pair<const char*, const char*> kHands[] = {
      {"DoubleDoorSingleSwingOppositeLeft", "DOUBLE_DOOR_SINGLE_SWING_OPPOSITE_RIGHT"},
      {"DoubleDoorSingleSwingOppositeRight", "DOUBLE_DOOR_SINGLE_SWING_OPPOSITE_LEFT"},
      {"DoubleSwingLeft", "DOUBLE_SWING_RIGHT"},
      {"DoubleSwingRight", "DOUBLE_SWING_LEFT"},
      {"FoldingToLeft", "FOLDING_TO_RIGHT"},
      {"FoldingToRight", "FOLDING_TO_LEFT"},
      {"SingleSwingLeft", "SINGLE_SWING_RIGHT"},
      {"SingleSwingRight", "SINGLE_SWING_LEFT"},
      {"SlidingToLeft", "SLIDING_TO_RIGHT"},
      {"SlidingToRight", "SLIDING_TO_LEFT"},
  };
  VkAnsiString stripped = operationType;
  removeSpacesAndUnderscoresA(stripped);
  for (const auto& [name, other] : kHands)
    if (stripped.iEquals(name)) return other;
  // Types without a hand, and USERDEFINED or NOTDEFINED, come back in their original spelling, not
  // the stripped one.
  return operationType;
}

VkDAI::Enum getWindowPartitioningType(VkDAI::Model& model, const VkHvElement* symbol) {
  VkString text;
  if (!symbol || !getParameterString(symbol, L"WINDOW_PARTITIONING_TYPE", text))
    return undefinedEnumValue(model, "IfcWindowTypePartitioningEnum");
  return enumFromTable(model, "IfcWindowTypePartitioningEnum", text, kWindowPartitionings);
}

VkGeVector3d snapNearZero(const VkGeVector3d& vector) {
  // The limit is inclusive and ignores the sign: -1e-11 becomes 0, while 1e-9 stays.
  const auto snap = [](double value) { return std::abs(value) <= 1e-10 ? 0.0 : value; };
  return {snap(vector.x), snap(vector.y), snap(vector.z)};
}

}  // namespace WQ_IFCEXPORT
