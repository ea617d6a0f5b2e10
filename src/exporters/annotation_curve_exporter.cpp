#include "exporters/annotation_curve_exporter.h"

#include "dai/vk_dai_values.h"
#include "exporters/annotation_styles.h"
#include "exporters/stair_grid_port_exporters.h"
#include "geometry/element_geometry.h"
#include "geometry/geometry_walk.h"
#include "geometry/ifc_curves.h"
#include "geometry/plane_matrices.h"
#include "hv/vk_hv_patterns.h"
#include "hv/vk_hv_sketch.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/category_state.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_presentation.h"
#include "ifc/creators_representation.h"
#include "ifc/element_instance_registry.h"
#include "ifc/global_id.h"
#include "ifc/product_collector.h"
#include "ifc/unit_registry.h"
#include "kernel/vk_error.h"
#include "placement/container_override.h"
#include "placement/element_placement.h"
#include "representation/shape_representation.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

namespace T = VkHv::CurveElementType;

// Curves are taken into the geometry library at this tolerance.
const VkGeTol kCurveTol(1e-5, 1e-5);
// What a curve element must give: one curve.
constexpr VkResult kNotOneCurve = static_cast<VkResult>(482);

// The line of a sketch (another element's outline) is that element's, not
// a line of its own. A line that carries cells must say which sketch it
// belongs to; one that carries none belongs to no sketch.
bool belongsToNoOtherSketch(const VkHvCurveElem& curve) {
  if (curve.getCellList().getCells().isEmpty()) return true;
  const VkSmartPtr<VkHvSketchMembership> membership =
      curve.getCellList().firstOfExactClass<VkHvSketchMembership>();
  if (!membership || membership->getGroupId().isNull()) return false;
  const VkRxObjectPtr group = membership->getGroupId().openObject();
  return !group || group->isKindOf(VkHvSketch::desc());
}

bool isDrawableCurve(const VkHvGCurve& curve) {
  switch (curve.getCurveType()) {
    case VkGe::kLine3d:
    case VkGe::kLinearEnt3d:
    case VkGe::kLineSeg3d:
      return true;
    case VkGe::kCircArc3d:
    case VkGe::kEllipArc3d:
      // A whole circle or ellipse is written untrimmed.
      return curve.getGInfo()->isCurveBounded();
    default:
      return curve.getGInfo()->isCurveBounded() && !curve.getEndPoint(0).isEqualTo(curve.getEndPoint(1));
  }
}

// The pattern of visible and invisible lengths (export units) of the line
// pattern's dashes, dots and spaces: a dash or a dot followed by a space
// makes one; a space after no dash or dot, and a dash or dot at the end,
// make none.
VkArray<VkDAIObjectId> fontPatterns(VkDAI::Model& model, const VkHvLinePattern& pattern) {
  const UnitRegistry& units = getUnitRegistry();
  VkArray<VkDAIObjectId> patterns;
  // The visible length waiting for its space; none while negative.
  double visible = -1.0;
  for (const VkHvLinePatternSegment& segment : pattern.getSegs()) {
    if (segment.type == VkHvLinePatternSegment::kDash) {
      visible = units.scaleByUnit(VkHvSpecTypeId::kLength, segment.value);
    } else if (segment.type == VkHvLinePatternSegment::kDot) {
      visible = 0.0;
    } else if (segment.type == VkHvLinePatternSegment::kSpace && visible >= 0.0) {
      const double invisible = units.scaleByUnit(VkHvSpecTypeId::kLength, segment.value);
      const VkDAIObjectId made = createIfcCurveStyleFontPattern(
          &model, visible, VkRxValue(VkDAI::TypedValue("IfcLengthMeasure", invisible)));
      if (!made.isNull()) patterns.append(made);
      visible = -1.0;
    }
  }
  return patterns;
}

VkDAIObjectId createCurveStyle(VkDAI::Model& model, const VkHvGStyleElem& style) {
  // A style without line pattern draws solid lines.
  const VkSmartPtr<VkHvLinePatternElem> pattern = style.getLinePatternId().openAs<VkHvLinePatternElem>();
  const VkString name = pattern ? pattern->getLinePattern()->getName() : VkString(L"Solid");
  const VkArray<VkDAIObjectId> patterns =
      pattern ? fontPatterns(model, *pattern->getLinePattern()) : VkArray<VkDAIObjectId>();
  const VkDAIObjectId font =
      patterns.isEmpty() ? getContinuousCurveFont(model) : createIfcCurveStyleFont(&model, name, patterns);
  const std::optional<double> width = exportPenWidth(style.getDatabase(), style.getPenNumber());
  const VkRxValue widthValue =
      width ? VkRxValue(VkDAI::TypedValue("IfcPositiveLengthMeasure", *width)) : VkRxValue();
  return createIfcCurveStyle(&model, name, font, widthValue, createColour(&model, style.getGStyleColor()));
}

// The geometry's one curve; kNotOneCurve when it has none or several.
VkSharedPtr<VkGeCurve3d> theOneCurve(const ElementGeometry& geometry) {
  VkArray<VkSharedPtr<VkGeCurve3d>> curves;
  for (const VkHvGCurvePtr& node : collectCurveNodes({geometry.geometry, geometry.transform})) {
    VkSharedPtr<VkGeCurve3d> curve;
    if (node->getGeCurve(curve, kCurveTol) == eOk && curve) curves.append(curve);
  }
  if (curves.size() != 1) throw VkError(kNotOneCurve, L"The line element does not give exactly one curve");
  return curves.first();
}

VkSmartPtr<VkHvSketchPlane> openSketchPlane(const VkHvObjectId& id) {
  VkRxObjectPtr object;
  const VkResult opened = id.openObject(object);
  if (opened != eOk) throw VkError_WithId(opened, static_cast<std::uint64_t>(id.getHandle()), VkString());
  return VkSmartPtr<VkHvSketchPlane>(object.get());
}

}  // namespace

bool isExportableAnnotationCurve(const VkHvCurveElem& curve) {
  const int type = curve.getReferenceType();
  if (type != T::kModelLine && type != T::kDetailLine) return false;
  if (!belongsToNoOtherSketch(curve)) return false;
  const VkHvGCurvePtr geometry = curve.getGeomCurve();
  return geometry && isDrawableCurve(*geometry);
}

VkDAIObjectId getAnnotationCurveStyle(VkDAI::Model& model, const VkHvGStyleElem& style) {
  ElementInstanceRegistry& styles = getAnnotationStyleRegistry();
  if (const VkDAIObjectId cached = styles.find(style.objectId()); !cached.isNull()) return cached;
  const VkDAIObjectId made = createCurveStyle(model, style);
  styles.set(style.objectId(), made, nullptr);
  return made;
}

void exportAnnotationCurve(VkDAI::Model& model, const VkHvCurveElem& curve, const ElementGeometry& geometry,
                           ProductCollector& collector) {
  if (!geometry.geometry || !isExportableAnnotationCurve(curve) || curve.getSketchPlaneId().isNull()) return;
  const VkSmartPtr<VkHvSketchPlane> sketchPlane = openSketchPlane(curve.getSketchPlaneId());
  const VkDAI::Entity* annotation = model.getEntityDefinition("IfcAnnotation");
  if (annotation && exportContext()->getExcludedTypes().contains(annotation)) return;
  VkSmartPtr<VkHvPlane> plane;
  if (sketchPlane->getGeomPlane(plane) != eOk) return;
  // Everything that can refuse the line is asked before anything is written.
  const VkSharedPtr<VkGeCurve3d> geCurve = theOneCurve(geometry);
  const VkSmartPtr<VkHvGStyleElem> style = geometry.geometry->getGStyleId().openAs<VkHvGStyleElem>();
  if (!style) return;
  const VkDAIObjectId context = getAnnotationContext();
  if (context.isNull()) throw VkError(eInvalidObjectId, L"The model has no annotation context");

  // The annotation stands in the sketch plane, and its curve is written in the plane's coordinates.
  VkDAIObjectId container;
  const VkHvObjectId level = getSpatialContainerOverride(curve, container);
  const VkGeMatrix3d planeMatrix = getPlaneMatrix(plane);
  const ElementPlacement placement =
      ElementPlacement::fromLevelOrContainer(&model, curve, nullptr, &planeMatrix, level, container);
  const VkDAIObjectId ifcCurve = createIfcCurveFromGeCurve(&model, *geCurve);
  if (ifcCurve.isNull()) throw VkError(kNotOneCurve, L"The line element's curve cannot be written");
  const VkDAIObjectId set = createIfcGeometricCurveSet(&model, {ifcCurve});
  createStyledItemOf(&model, set, getAnnotationCurveStyle(model, *style));
  const VkDAIObjectId representation =
      createAnnotation2DRepresentation(&model, &curve, curve.getHeaderCategoryId(), context, {set});
  const VkDAIObjectId shape =
      createIfcProductDefinitionShape(&model, VkString(), VkString(), {representation});
  const VkDAIObjectId product = createIfcAnnotation(&model, &curve, getElementGuid(&curve), getOwnerHistory(),
                                                    placement.placement, shape);
  collector.addAnnotation(product, placement.levelInfo, true);
}

}  // namespace WQ_IFCEXPORT
