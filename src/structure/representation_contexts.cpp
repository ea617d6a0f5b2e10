/*
 * Writes the geometry that the rest of the model shares: origin points, axis directions, the
 * origin placement and the representation contexts. The origins and directions are put into the
 * run's state, from which createRepresentationContexts takes the global origin for a georeferenced
 * model, so createGlobalOrigins must run first. The unit registry must also be ready by then, as
 * both the precision and the project origin are scaled to export units. The returned contexts are
 * meant for the project instance, while the sub-contexts are reached by registered name or through
 * the state.
 */
#include "structure/representation_contexts.h"

#include <algorithm>
#include <cmath>

#include "hv/vk_hv_type_id.h"
#include "ifc/category_state.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_representation.h"
#include "ifc/snapped_geometry.h"
#include "ifc/unit_registry.h"
#include "placement/georeferencing.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

// The length below which the platform tells points apart (internal units).
constexpr double kBaseTolerance = 5.2338327949999994e-05;
constexpr double kHalfPi = 1.5707963267948966;
// Target scale of the plan view as a ratio: 0.01 is 1:100.
constexpr double kAnnotationTargetScale = 0.01;

VkDAIObjectId direction(VkDAI::Model* model, double x, double y) {
  return createIfcDirection(model, {x, y});
}

VkDAIObjectId direction(VkDAI::Model* model, double x, double y, double z) {
  return createIfcDirection(model, {x, y, z});
}

// The power of ten at or just below the base tolerance in export length units.
double modelPrecision() {
  // The limits hold the tolerance between 1e-8 and 0.001 before scaling; the present constant lies
  // inside them and passes unchanged.
  const double tolerance = std::max(std::min(kBaseTolerance, 0.001), 1e-8);
  const double scaled = getUnitRegistry().scaleByUnit(VkHvSpecTypeId::kLength, tolerance);
  // trunc cuts the exponent toward zero: a scaled tolerance of 0.016 has a logarithm of about
  // -1.8, which becomes -1 and gives 0.1.
  return std::pow(10.0, std::trunc(std::log10(scaled)));
}

// Sub-contexts made here carry no target scale and no user-defined view; precision, coordinate
// system and true north are not passed, only the parent.
VkDAIObjectId subContext(VkDAI::Model* model, const wchar_t* identifier, const VkDAIObjectId& parent,
                         const wchar_t* targetView) {
  return createIfcGeometricRepresentationSubContext(model, identifier, L"Model", parent, nullptr, targetView,
                                                    VkString());
}

}  // namespace

void createGlobalOrigins(VkDAI::Model* model) {
  const VkDAIObjectId origin2D = createIfcCartesianPoint(model, {0.0, 0.0});
  const VkDAIObjectId origin = createIfcCartesianPoint(model, {0.0, 0.0, 0.0});
  setGlobalOrigin(origin);
  setGlobalOrigin2D(origin2D);
}

void createAxisDirections3D(VkDAI::Model* model) {
  // Separate variables fix the order in which the instances are created, positive before negative
  // for each axis, while the lists stored below are ordered X, Y, Z.
  const VkDAIObjectId xPos = direction(model, 1, 0, 0), xNeg = direction(model, -1, 0, 0);
  const VkDAIObjectId yPos = direction(model, 0, 1, 0), yNeg = direction(model, 0, -1, 0);
  const VkDAIObjectId zPos = direction(model, 0, 0, 1), zNeg = direction(model, 0, 0, -1);
  setAxisDirections3D(true, {xPos, yPos, zPos});
  setAxisDirections3D(false, {xNeg, yNeg, zNeg});
}

void createAxisDirections2D(VkDAI::Model* model) {
  const VkDAIObjectId xPos = direction(model, 1, 0), xNeg = direction(model, -1, 0);
  const VkDAIObjectId yPos = direction(model, 0, 1), yNeg = direction(model, 0, -1);
  setAxisDirections2D(true, {xPos, yPos});
  setAxisDirections2D(false, {xNeg, yNeg});
}

// The null first id means no parent placement, so what is placed under this one is measured from
// the global origin.
VkDAIObjectId createOriginLocalPlacement(VkDAI::Model* model) {
  return createIfcLocalPlacement(model, VkDAIObjectId(), createOriginPlacement3D(model));
}

VkArray<VkDAIObjectId> createRepresentationContexts(const VkHvDatabase& database, VkDAI::Model* model) {
  const ExportContext& context = *exportContext();
  VkArray<VkDAIObjectId> contexts;
  const double precision = modelPrecision();
  const ProjectOriginOffsets origin = getProjectOriginOffsets(database, context.getProjectOrigin());
  // The rotation is taken from the Y axis, hence the added quarter turn: a rotation of 0 gives (0,
  // 1) up to rounding, and a quarter turn gives (-1, 0).
  const VkArray<double> trueNorth{std::cos(origin.rotation + kHalfPi), std::sin(origin.rotation + kHalfPi)};

  // A georeferenced model carries the project origin in its map conversion,
  // so its world coordinate system stays at the global origin.
  const GeoReference reference = resolveGeoReference(database);
  VkDAIObjectId worldCoordinateSystem;
  if (reference.crsName.isEmpty()) {
    double x = origin.eastings, y = origin.northings, z = origin.height;
    // Scales x, y and z in place, so the point below is already in export length units.
    getUnitRegistry().scalePoint(VkHvSpecTypeId::kLength, x, y, z);
    const VkGePoint3d location(x, y, z);
    worldCoordinateSystem = createPlacement3D(model, &location, nullptr, nullptr);
  } else {
    worldCoordinateSystem =
        createIfcAxis2Placement3D(model, getGlobalOrigin(), VkDAIObjectId(), VkDAIObjectId());
  }
  // One direction instance serves both the Model and the Annotation context; the plain numbers are
  // kept because the georeferencing needs them too.
  const VkDAIObjectId north = createIfcDirection(model, trueNorth);

  const VkDAIObjectId modelContext = createIfcGeometricRepresentationContext(
      model, VkString(), L"Model", 3, precision, worldCoordinateSystem, north);
  const VkDAIObjectId axis = subContext(model, L"Axis", modelContext, L"GRAPH_VIEW");
  const VkDAIObjectId body = subContext(model, L"Body", modelContext, L"MODEL_VIEW");
  const VkDAIObjectId box = subContext(model, L"Box", modelContext, L"MODEL_VIEW");
  const VkDAIObjectId footPrint = subContext(model, L"FootPrint", modelContext, L"MODEL_VIEW");
  registerNamedInstance(axis, L"Axis");
  registerNamedInstance(body, L"Body");
  registerNamedInstance(box, L"Box");
  registerNamedInstance(footPrint, L"FootPrint");
  registerNamedInstance(modelContext, VkString());
  // Only the parent goes into the list; its four sub-contexts refer to it themselves.
  contexts.append(modelContext);

  // Called whether or not a reference system was found, and only after the Model context exists,
  // since it is handed that instance.
  createGeoreferencing(database, model, reference, modelContext, &trueNorth);

  if (context.exportsAnnotations()) {
    const VkDAIObjectId annotation = createIfcGeometricRepresentationContext(
        model, VkString(), L"Annotation", 3, precision, worldCoordinateSystem, north);
    // Annotation geometry uses this sub-context, so it is the one stored in the run's state, while
    // its parent is what the project lists.
    const VkDAIObjectId planView = createIfcGeometricRepresentationSubContext(
        model, VkString(), L"Annotation", annotation, &kAnnotationTargetScale, L"PLAN_VIEW", VkString());
    setAnnotationContext(planView);
    contexts.append(annotation);
  }
  return contexts;
}

}  // namespace WQ_IFCEXPORT
