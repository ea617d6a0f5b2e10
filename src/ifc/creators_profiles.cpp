/*
 * Builds IFC profile definitions, swept solids and surfaces, and bounding boxes in a model. Each
 * creator describes its entity in a table that ties an argument position to an attribute and to
 * the tests on it, then hands that table and the arguments to the shared create call, whose id it
 * returns. The position number alone links the two lists, so reordering the arguments means
 * renumbering the table. Profiles take their curves, placements or component profiles as ids, and
 * solids take a profile id, so the parts have to exist before the whole.
 */
#include "ifc/creators_profiles.h"

#include "dai/vk_dai_values.h"
#include "ifc/creator_table.h"

namespace WQ_IFCEXPORT {
namespace {

using namespace VkIfc;
using namespace creator;

// The smallest size a profile, solid or box may have.
constexpr double kMinimumSize = 1e-10;

// ProfileType, ProfileName: the profile definition's own attributes.
Fields profileFields() {
  // Fixed to positions 0 and 1, so a creator that includes these fields must pass the profile type
  // and name first. The type may be text or an enumeration value, since both go through the same
  // entry.
  return {val(0, kProfileType), val(1, kProfileName)};
}

// The limit is exclusive and applies to the number as passed, with no unit conversion: 0.0 and
// 1e-10 both fail, 0.001 passes. The caller picks the result code, because the circle profiles
// report eNegativeValue and the other shapes eInvalidInput.
Field positiveSize(int arg, AttributeId attribute, VkResult failure, const char* message = nullptr) {
  return val(arg, attribute).greaterThan(kMinimumSize, failure, message);
}

}  // namespace

VkDAIObjectId createIfcArbitraryClosedProfileDef(VkDAI::Model* model, const VkString& profileType,
                                                 const VkString& profileName,
                                                 const VkDAIObjectId& outerCurve) {
  // The table is static and built on the first call only, so it may hold nothing that belongs to a
  // single call; such values have to travel in the argument list below.
  static const EntitySpec spec{kIfcArbitraryClosedProfileDef,
                               {ref(2, kOuterCurve, {kIfcCurve}), profileFields()}};
  return create(model, spec, {profileType, profileName, outerCurve});
}

// The inner curves are argument 3 and the outer curve argument 2, although the table lists the
// inner ones first. The voids have the same kind requirement as the outline, IfcCurve.
VkDAIObjectId createIfcArbitraryProfileDefWithVoids(VkDAI::Model* model, const VkString& profileType,
                                                    const VkString& profileName,
                                                    const VkDAIObjectId& outerCurve,
                                                    const VkArray<VkDAIObjectId>& innerCurves) {
  static const EntitySpec spec{
      kIfcArbitraryProfileDefWithVoids,
      {refs(3, kInnerCurves, {kIfcCurve}), ref(2, kOuterCurve, {kIfcCurve}), profileFields()}};
  return create(model, spec, {profileType, profileName, outerCurve, innerCurves});
}

// The curve must be an IfcBoundedCurve, narrower than the IfcCurve of the closed profiles, because
// an open profile needs a start and an end. A polyline qualifies; a full circle or an unlimited
// line does not.
VkDAIObjectId createIfcArbitraryOpenProfileDef(VkDAI::Model* model, const VkString& profileType,
                                               const VkString& profileName, const VkDAIObjectId& curve) {
  static const EntitySpec spec{kIfcArbitraryOpenProfileDef,
                               {ref(2, kCurve, {kIfcBoundedCurve}), profileFields()}};
  return create(model, spec, {profileType, profileName, curve});
}

// The components are profile definitions themselves, typically ids returned by the other profile
// creators. The type and name given here describe the composite and are not taken from its
// components.
VkDAIObjectId createIfcCompositeProfileDef(VkDAI::Model* model, const VkString& profileType,
                                           const VkString& profileName,
                                           const VkArray<VkDAIObjectId>& profiles) {
  static const EntitySpec spec{kIfcCompositeProfileDef,
                               {refs(2, kProfiles, {kIfcProfileDef}), profileFields()}};
  return create(model, spec, {profileType, profileName, profiles});
}

// The placement is two-dimensional because it locates the circle within the profile plane; where
// the plane lies in space is decided by the solid that sweeps it.
VkDAIObjectId createIfcCircleProfileDef(VkDAI::Model* model, const VkDAI::Enum& profileType,
                                        const VkString& profileName, const VkDAIObjectId& position,
                                        double radius) {
  static const EntitySpec spec{
      kIfcCircleProfileDef,
      {positiveSize(3, kRadius, eNegativeValue), ref(2, kPosition, {kIfcAxis2Placement2D}), profileFields()}};
  return create(model, spec, {profileType, profileName, position, radius});
}

// The radius is the outer one and the wall is measured inwards from it: radius 50 with wall 5
// leaves a hole of radius 45. Each size is tested by itself, so keeping the wall thinner than the
// radius is up to the caller.
VkDAIObjectId createIfcCircleHollowProfileDef(VkDAI::Model* model, const VkDAI::Enum& profileType,
                                              const VkString& profileName, const VkDAIObjectId& position,
                                              double radius, double wallThickness) {
  static const EntitySpec spec{
      kIfcCircleHollowProfileDef,
      {positiveSize(4, kWallThickness, eNegativeValue), positiveSize(3, kRadius, eNegativeValue),
       ref(2, kPosition, {kIfcAxis2Placement2D}), profileFields()}};
  return create(model, spec, {profileType, profileName, position, radius, wallThickness});
}

// The dimensions are full side lengths centred on the placement: XDim 200 reaches from -100 to 100
// along its x axis. A size that fails gives eInvalidInput, unlike the radius of a circle.
VkDAIObjectId createIfcRectangleProfileDef(VkDAI::Model* model, const VkDAI::Enum& profileType,
                                           const VkString& profileName, const VkDAIObjectId& position,
                                           const double& xDim, const double& yDim) {
  static const EntitySpec spec{kIfcRectangleProfileDef,
                               {positiveSize(3, kXDim, eInvalidInput), positiveSize(4, kYDim, eInvalidInput),
                                ref(2, kPosition, {kIfcAxis2Placement2D}), profileFields()}};
  return create(model, spec, {profileType, profileName, position, xDim, yDim});
}

// The profile lies in the xy plane of the position, and the direction is read in that same
// coordinate system. Depth is measured along the direction, so for a slanted extrusion it is not
// the height above the profile.
VkDAIObjectId createIfcExtrudedAreaSolid(VkDAI::Model* model, const VkDAIObjectId& sweptArea,
                                         const VkDAIObjectId& position,
                                         const VkDAIObjectId& extrudedDirection, const double& depth) {
  static const EntitySpec spec{
      kIfcExtrudedAreaSolid,
      {ref(2, kExtrudedDirection, {kIfcDirection}), positiveSize(3, kDepth, eInvalidInput),
       ref(0, kSweptArea, {kIfcProfileDef}), ref(1, kPosition, {kIfcAxis2Placement3D})}};
  return create(model, spec, {sweptArea, position, extrudedDirection, depth});
}

VkDAIObjectId createIfcSurfaceCurveSweptAreaSolid(VkDAI::Model* model, const VkDAIObjectId& sweptArea,
                                                  const VkDAIObjectId& position,
                                                  const VkDAIObjectId& directrix, double startParam,
                                                  double endParam, const VkDAIObjectId& referenceSurface) {
  // Every entry is a plain value entry, so the table names no entity kinds for the ids, and the
  // caller has to supply ones that suit each attribute.
  static const EntitySpec spec{kIfcSurfaceCurveSweptAreaSolid,
                               {val(0, kSweptArea), val(1, kPosition), val(2, kDirectrix),
                                val(3, kStartParam), val(4, kEndParam), val(5, kReferenceSurface)}};
  // Parameters of the directrix, not lengths along it: schemas that take
  // either say which.
  const VkRxValue start(VkDAI::TypedValue("IfcParameterValue", startParam));
  const VkRxValue end(VkDAI::TypedValue("IfcParameterValue", endParam));
  // Positions 3 and 4 receive the wrapped parameters, not the raw doubles, so that the type name
  // goes along with the number.
  return create(model, spec, {sweptArea, position, directrix, start, end, referenceSurface});
}

// In the IFC schema SweptCurve is a profile definition and not a bare curve, so the id to pass is
// that of a profile, such as one from createIfcArbitraryOpenProfileDef.
VkDAIObjectId createIfcSurfaceOfLinearExtrusion(VkDAI::Model* model, const VkDAIObjectId& sweptCurve,
                                                const VkDAIObjectId& position,
                                                const VkDAIObjectId& extrudedDirection, double depth) {
  static const EntitySpec spec{
      kIfcSurfaceOfLinearExtrusion,
      {val(0, kSweptCurve), val(1, kPosition), val(2, kExtrudedDirection), val(3, kDepth)}};
  return create(model, spec, {sweptCurve, position, extrudedDirection, depth});
}

// The box extends from the corner in the positive axis directions, so the corner is the one with
// the smallest coordinates. Each axis has its own message to tell which size failed: sizes 2.0,
// 0.0 and 3.0 fail with the y text.
VkDAIObjectId createIfcBoundingBox(VkDAI::Model* model, const VkDAIObjectId& corner, double xDim, double yDim,
                                   double zDim) {
  static const EntitySpec spec{
      kIfcBoundingBox,
      {ref(0, kCorner, {kIfcCartesianPoint}),
       positiveSize(1, kXDim, eInvalidInput, "The x-Value of the bounding box must be positive.\n"),
       positiveSize(2, kYDim, eInvalidInput, "The y-Value of the bounding box must be positive.\n"),
       positiveSize(3, kZDim, eInvalidInput, "The z-Value of the bounding box must be positive.\n")}};
  return create(model, spec, {corner, xDim, yDim, zDim});
}

}  // namespace WQ_IFCEXPORT
