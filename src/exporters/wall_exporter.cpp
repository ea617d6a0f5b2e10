#include "exporters/wall_exporter.h"

#include <cmath>

#include "exporters/curtain_wall_exporter.h"
#include "exporters/element_base_quantities.h"
#include "exporters/host_openings.h"
#include "exporters/wall_geometry.h"
#include "exporters/wall_type_exporter.h"
#include "geometry/curve_helpers.h"
#include "geometry/element_geometry.h"
#include "geometry/export_length.h"
#include "geometry/extrusion_creation_data.h"
#include "geometry/geometry_extents.h"
#include "geometry/geometry_walk.h"
#include "hv/vk_hv_family_instance.h"
#include "ifc/category_state.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_representation.h"
#include "ifc/global_id.h"
#include "ifc/product_collector.h"
#include "ifc/snapped_geometry.h"
#include "materials/geometry_material_ids.h"
#include "materials/host_layer_set_usage.h"
#include "materials/material_association.h"
#include "placement/container_override.h"
#include "placement/element_placement.h"
#include "representation/body_export_options.h"
#include "representation/body_representations.h"
#include "representation/bounding_box_representation.h"
#include "representation/shape_representation.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "selection/graphics_style_filter.h"
#include "selection/level_instance_registry.h"

namespace WQ_IFCEXPORT {

namespace {

constexpr double kZero = 1e-10;
// The body builder looks for extrusions of walls along Z only.
constexpr std::uint32_t kZAxisOnly = 4;
// Option LevelOfDetail at or below this gives coarse wall bodies.
constexpr int kCoarseWallDetail = 1;

// The wall's local coordinate system, model coordinates.
struct WallFrame {
  VkGePoint3d origin;
  VkGeVector3d x = VkGeVector3d::kXAxis;
  VkGeVector3d z = VkGeVector3d::kZAxis;

  VkGeMatrix3d matrix() const {
    VkGeVector3d xAxis = x;
    VkGeVector3d y = z.cross(xAxis);
    if (std::fabs(z.dot(xAxis)) > kZero) xAxis = y.cross(z);
    VkGeMatrix3d m;
    m.setCoordSystem(origin, xAxis, y, z);
    return m;
  }
};

const VkHvVWall* asBasicWall(const VkHvElement& element) {
  return element.isKindOf(VkHvVWall::desc()) ? &static_cast<const VkHvVWall&>(element) : nullptr;
}

// The frame of a wall without location curve from its box: the origin at
// its minimum, X along the longer horizontal side (the x side when both are
// equal). False for a degenerate box; an invalid box keeps the default.
bool frameFromBox(const VkHvElement& element, const ElementGeometry& geometry, WallFrame& frame) {
  const VkGeExtents3d box = getElementBox(element, geometry);
  if (!box.isValidExtents()) return true;
  const VkGePoint3d& lo = box.minPoint();
  const VkGePoint3d& hi = box.maxPoint();
  const bool alongX = hi.y - lo.y <= hi.x - lo.x;
  const VkGePoint3d end = alongX ? VkGePoint3d(hi.x, lo.y, lo.z) : VkGePoint3d(lo.x, hi.y, lo.z);
  frame.origin = lo;
  frame.x = end - lo;
  frame.x.normalize();
  return frame.x.isUnitLength();
}

// The solids and meshes of a family instance, by their node's exact class.
void collectInstanceSolidsAndMeshes(const ElementGeometry& geometry, VkArray<PlacedSolid>& solids,
                                    VkArray<PlacedMesh>& meshes) {
  const SolidsAndMeshes found = collectSolidsAndMeshes(PlacedGroup{geometry.geometry, VkGeMatrix3d()});
  for (const PlacedSolid& solid : found.solids())
    if (solid.node && solid.node->isA() == VkHvGeometry::desc()) solids.append(solid);
  for (const PlacedMesh& mesh : found.meshes())
    if (mesh.node && mesh.node->isA() == VkHvGPolyMesh::desc()) meshes.append(mesh);
}

// The union of the solids' boxes, or the element's box when there are no
// solids or there are meshes.
VkGeExtents3d wallExtents(const VkHvElement& element, const ElementGeometry& geometry,
                          const VkArray<PlacedSolid>& solids, const VkArray<PlacedMesh>& meshes) {
  if (solids.isEmpty() || !meshes.isEmpty()) return getElementBox(element, geometry);
  VkArray<PlacedNode> nodes;
  for (const PlacedSolid& solid : solids) nodes.append(solid.asNode());
  return getGeometryItemsExtents(nodes);
}

// A wall whose location curve is a line or an arc runs along an axis: it
// gets its Axis representation where the schema's view has one, and it may
// be written as its layer extrusion in every schema, so that one model gives
// the same wall whatever the schema.
bool runsAlongAxis(const CurvePtr& location, const CurvePtr& trimmed) {
  return location && trimmed && isLineOrArcCurve(*location);
}

// The "Axis"/"Curve2D" polyline from (0, 0) to (length, 0) of a wall that
// runs along an axis; null otherwise and in IFC4 Reference View.
VkDAIObjectId createWallAxis(VkDAI::Model& model, const VkHvElement& element, const CurvePtr& location,
                             const CurvePtr& trimmed) {
  if (!runsAlongAxis(location, trimmed) || exportContext()->isIfc4ReferenceView()) return VkDAIObjectId();
  const double length = toExportLength(trimmed->length(VkGeContext::gTol.equalPoint()));
  const VkDAIObjectId polyline = createIfcPolyline(
      &model, {getOrCreatePoint2D(&model, {0.0, 0.0}), getOrCreatePoint2D(&model, {length, 0.0})});
  return makeShapeRepresentation(&model, &element, element.getHeaderCategoryId(), findNamedInstance(L"Axis"),
                                 L"Axis", L"Curve2D", {polyline});
}

}  // namespace

void exportWall(VkDAI::Model& model, const VkHvElement& wall, const ElementGeometry& geometry,
                ProductCollector& collector) {
  const VkHvVWall* basic = asBasicWall(wall);
  if (!basic) throw VkError_NotThatKindOfClass(wall.isA(), VkHvVWall::desc());
  // A stacked wall shows through its member walls, which are exported themselves.
  if (basic->getWallKind() == VkHvVWall::kStacked) return;
  if (hasCurtainGrid(wall)) {
    exportCurtainGridHost(model, wall, collector);
    return;
  }
  // IFC4 deprecates STANDARD, which says only how the wall is modelled, and
  // offers nothing in its place: there a basic wall is of no particular kind.
  const bool standard = basic->getWallKind() == VkHvVWall::kBasic && exportContext()->isBeforeIfc4();
  createWall(model, standard ? "STANDARD" : "", wall, geometry, collector);
}

void createWall(VkDAI::Model& model, const VkAnsiString& predefinedType, const VkHvElement& element,
                const ElementGeometry& geometry, ProductCollector& collector) {
  const VkDAI::Entity* wallEntity = model.getEntityDefinition("IfcWall");
  if (wallEntity && exportContext()->getExcludedTypes().contains(wallEntity)) return;
  exportWallProduct(model, predefinedType, element, geometry, collector);
}

VkDAIObjectId exportWallProduct(VkDAI::Model& model, const VkAnsiString& predefinedType,
                                const VkHvElement& element, const ElementGeometry& geometry,
                                ProductCollector& parentCollector) {
  const VkHvObjectId category = element.getHeaderCategoryId();
  const VkHvVWall* wall = asBasicWall(element);

  VkArray<PlacedSolid> solids;
  VkArray<PlacedMesh> meshes;
  if (element.isKindOf(VkHvFamilyInstance::desc())) {
    collectInstanceSolidsAndMeshes(geometry, solids, meshes);
  } else {
    collectWallSolidsAndMeshes(geometry, solids, meshes);
    if (solids.isEmpty() && meshes.isEmpty()) return VkDAIObjectId();
  }

  // Geometry drawn in a sub-category that the export view hides or the
  // mapping does not export is no part of the wall, as for floors; a wall of
  // nothing else is not exported.
  if (!solids.isEmpty() || !meshes.isEmpty()) {
    filterGeometryByStyleCategory(&model, solids, meshes);
    if (solids.isEmpty() && meshes.isEmpty()) return VkDAIObjectId();
  }

  ProductCollector collector(ProductCollector::ChildOf{parentCollector});

  double height = 0.0;
  if (wall && geometry.geometry) {
    const VkGeInterval span = zSpanOfExtents(wallExtents(element, geometry, solids, meshes));
    if (!span.isBounded()) return VkDAIObjectId();
    height = span.upperBound() - span.lowerBound();
    if (std::fabs(height) <= kZero) return VkDAIObjectId();
    height = toExportLength(height);
  }

  WallFrame frame;
  const CurvePtr location = getWallLocationCurve(wall);
  CurvePtr trimmed;
  if (!location) {
    if (!frameFromBox(element, geometry, frame)) return VkDAIObjectId();
  } else {
    trimmed = getWallTrimmedCurve(wall, getWallAxisCurve(wall));
    VkGeInterval interval;
    getCurveStartPointAndDirection(*trimmed, interval, frame.x, frame.origin);
  }
  const VkGeMatrix3d frameMatrix = frame.matrix();

  VkDAIObjectId container;
  const VkHvObjectId overrideLevel = getSpatialContainerOverride(element, container);
  ElementPlacement placement = ElementPlacement::fromLevelOrContainer(&model, element, nullptr, &frameMatrix,
                                                                      overrideLevel, container);
  const VkDAIObjectId ownerHistory = getOwnerHistory();

  const VkDAIObjectId axis = createWallAxis(model, element, location, trimmed);

  // The layer body: the footprint extrusion, when the solid is a prism. A
  // wall given only by meshes has no solid to test and takes the general body.
  VkDAIObjectId body;
  double layerArea = 0.0, layerLength = 0.0;
  if (wall && runsAlongAxis(location, trimmed) && !solids.isEmpty() &&
      isWallPrismatic(solids.at(0).node, element))
    body = buildWallLayerExtrusion(&model, *wall, category, trimmed, frameMatrix, height, layerArea,
                                   layerLength);
  const bool layerBody = !body.isNull();

  ExtrusionDataPtr extrusion = makeExtrusionCreationData();
  if (!layerBody) {
    extrusion->setPossibleExtrusionAxes(kZAxisOnly);
    BodyExportOptions options(false, kCoarseWallDetail);
    const VkHvObjectId material = wall ? getHostObjectMaterialId(*wall) : VkHvObjectId();
    ElementExportRecord record;
    if (solids.isEmpty() && meshes.isEmpty()) {
      record = createBodyRepresentation(
          &model, &element, material,
          {PlacedNode{VkSmartPtr<VkHvGNode>(geometry.geometry.get()), VkGeMatrix3d()}}, options, extrusion,
          VkSmartPtr<VkRxObject>(), VkString());
    } else {
      record = createBodyRepresentationFromSolidsAndMeshes(&model, &element, material, solids, meshes,
                                                           options, extrusion);
    }
    body = record.getRepresentationId();
    if (body.isNull()) {
      extrusion->clearOpenings();
      return VkDAIObjectId();
    }
  }

  VkArray<VkDAIObjectId> representations;
  if (!axis.isNull()) representations.append(axis);
  representations.append(body);
  const VkDAIObjectId box =
      solids.isEmpty() && meshes.isEmpty()
          ? createBoundingBoxRepresentation(&model, VkSmartPtr<VkHvGNode>(geometry.geometry.get()),
                                            VkGeMatrix3d())
          : createBoundingBoxRepresentationForSolidsAndMeshes(&model, solids, meshes, VkGeMatrix3d());
  if (!box.isNull()) representations.append(box);
  const VkDAIObjectId shape =
      createIfcProductDefinitionShape(&model, VkString(), VkString(), representations);

  const VkString typeText(predefinedType);
  const VkDAI::CompressedGUID guid = getElementGuid(&element);
  const VkDAIObjectId product =
      layerBody ? createIfcWallStandardCase(&model, &element, guid, ownerHistory, placement.placement, shape,
                                            typeText)
                : createIfcWall(&model, &element, guid, ownerHistory, placement.placement, shape, typeText);
  if (product.isNull()) return VkDAIObjectId();
  collector.addProductOnLevel(element.objectId(), product, placement.levelReference(), extrusion, true,
                              nullptr);

  const bool baseQuantities = exportContext()->exportsBaseQuantities();
  // A wall that is no host object passes the material of its geometry to its type.
  VkHvObjectId typeMaterial;
  if (layerBody) {
    exportHostOpenings(model, product, element, nullptr, toExportLength(wall->getTotalLayersWidth()),
                       placement.levelId, placement.placement, collector);
    if (baseQuantities) {
      const double length = std::fabs(layerLength) > kZero ? layerLength : extrusion->getScaledLength();
      const double area = std::fabs(layerArea) > kZero ? layerArea : extrusion->getScaledArea();
      exportWallQuantities(model, element, solids, meshes, product, length, height, area);
    }
  } else {
    if (!element.isKindOf(VkHvHostObj::desc())) {
      typeMaterial = getGeometryNodeMaterialId(solids, meshes);
      if (!typeMaterial.isNull()) associateMaterialById(&model, product, typeMaterial);
    }
    // Every wall carries its base quantities, whichever body it has.
    if (baseQuantities)
      exportWallQuantities(model, element, solids, meshes, product, extrusion->getScaledLength(), height,
                           extrusion->getScaledArea());
  }
  if (element.isKindOf(VkHvHostObj::desc())) {
    const PlacedNode node{VkSmartPtr<VkHvGNode>(geometry.geometry.get()), geometry.transform};
    assignMaterialLayerSetUsage(&model, &element, product, &node, &collector, VkHvObjectId(), kLayerAxis2,
                                !layerBody, nullptr);
  }

  exportWallType(model, collector, product, element, typeMaterial, false, predefinedType);
  registerElementInstanceForLevel(product, element.objectId(), VkHvObjectId());
  collector.close();
  return product;
}

}  // namespace WQ_IFCEXPORT
