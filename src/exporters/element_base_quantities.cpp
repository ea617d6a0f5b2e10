#include "exporters/element_base_quantities.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "br/vk_br_brep.h"
#include "ge/vk_ge_plane.h"
#include "geometry/export_length.h"
#include "geometry/face_loop_area.h"
#include "hv/vk_hv_built_in_parameter.h"
#include "hv/vk_hv_gbrep.h"
#include "hv/vk_hv_gcurve.h"
#include "hv/vk_hv_host_obj.h"
#include "hv/vk_hv_spec_units.h"
#include "ifc/global_id.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/unit_registry.h"
#include "properties/calculated_quantities.h"
#include "properties/element_quantity_sets.h"
#include "properties/property_value_type.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

namespace S = VkHvSpecTypeId;
using namespace QuantityKinds;

constexpr double kTolerance = 1e-10;

bool isNonZero(double value) {
  return value > kTolerance || value < -kTolerance;
}

double scaled(const VkHvTypeId& spec, double value) {
  return getUnitRegistry().scaleByUnit(spec, value);
}

// A quantity's name with how the file writes it, both found once.
struct QuantityName {
  explicit QuantityName(const wchar_t* name)
      : text(name), asItStands(NamedQuantities::writtenAsItStands(text.view())) {}
  VkString text;
  bool asItStands;
};

// Collects the quantities in order; the ones without a positive value are
// left out by the maker.
class QuantityList {
 public:
  explicit QuantityList(VkDAI::Model& model) : m_model(model) {}
  // The name lives as long as the run (QuantityNames).
  void add(const QuantityName& name, int kind, double value) {
    m_quantities.add(createQuantityOfKind(m_model, kind, name.text, VkString(), value), name.text.view(),
                     name.asItStands);
  }
  NamedQuantities&& take() { return std::move(m_quantities); }

 private:
  VkDAI::Model& m_model;
  NamedQuantities m_quantities;
};

// The quantities' names, made once: every wall, beam and opening names the
// same few, and a text made per quantity cost as much as the list itself.
struct QuantityNames {
  QuantityName area{L"Area"};
  QuantityName crossSectionArea{L"CrossSectionArea"};
  QuantityName depth{L"Depth"};
  QuantityName grossFootprintArea{L"GrossFootprintArea"};
  QuantityName grossSideArea{L"GrossSideArea"};
  QuantityName grossSurfaceArea{L"GrossSurfaceArea"};
  QuantityName grossVolume{L"GrossVolume"};
  QuantityName height{L"Height"};
  QuantityName length{L"Length"};
  QuantityName netSideArea{L"NetSideArea"};
  QuantityName netVolume{L"NetVolume"};
  QuantityName outerSurfaceArea{L"OuterSurfaceArea"};
  QuantityName width{L"Width"};
};

const QuantityNames& quantityNames() {
  static const QuantityNames names;
  return names;
}

// A computed built-in value of the element in export units; 0 when it
// cannot be read.
double builtInValue(const VkHvElement* element, VkHv::BuiltInParameter::Enum parameter,
                    const VkHvTypeId& spec) {
  double value = 0.0;
  if (!element || element->getParam(parameter, value) != eOk) return 0.0;
  return scaled(spec, value);
}

struct WallSideMeasures {
  double grossSideArea = 0.0;
  double netSideArea = 0.0;
  double netVolume = 0.0;
};

// The area inside the face's outer loop, the largest of its loops (the side
// the face would have without the openings cut into it), or largest when
// that is larger: a loop that cannot reach it is not measured.
double outerLoopArea(const VkBrFace& face, FaceLoopAreaMeasurer& measurer, double largest) {
  for (int i = 0; i < face.numLoops(); ++i) {
    double area = 0.0;
    if (measurer.loopAreaAbove(face, face.loop(i), largest, area)) largest = std::max(largest, area);
  }
  return largest;
}

// A vertical planar face of a solid with its area.
struct SideFace {
  VkBrFace face;
  double area;
};

// The working lists of the wall side measures, kept for the run
// (export-wide state): made per wall, their allocations and releases cost
// as much as chaining a loop's edges. Each measure starts by clearing them.
struct WallSideWork {
  FaceLoopAreaMeasurer measurer;
  std::vector<SideFace> sides;
};

// Each solid gives its largest vertical planar face: by face area (openings
// taken off) for the net side, by its outer loop (openings not taken off)
// for the gross side; and its volume. Internal units. The faces are read
// through the B-rep's own handles: no face node is made to be measured.
// The largest face's loops are measured first: a face's outer loop is at
// least its area, so the largest loop mostly comes first, and a loop that
// cannot reach the largest so far is left unmeasured. The largest is the
// same in any order; only fewer loops are measured.
WallSideMeasures measureWallSides(const VkArray<PlacedSolid>& solids) {
  WallSideMeasures measures;
  WallSideWork& work = exportStateItem<WallSideWork>();
  FaceLoopAreaMeasurer& measurer = work.measurer;
  std::vector<SideFace>& sides = work.sides;
  for (const PlacedSolid& solid : solids) {
    if (!solid.node) continue;
    VkBrBrep brep;
    solid.node->brep(brep);
    sides.clear();
    double largestFace = 0.0, largestLoops = 0.0;
    for (int i = 0; i < brep.numFaces(); ++i) {
      const VkBrFace face = brep.face(i);
      if (!face.isPlanar()) continue;
      const VkGeVector3d normal = static_cast<const VkGePlanarEnt&>(face.surface()).normal().normal();
      if (std::fabs(normal.z) > kTolerance) continue;
      // A face that cannot be measured, or measures nothing, counts as none.
      double area = 0.0;
      if (face.getArea(area) != eOk || !(area > 0.0)) area = 0.0;
      largestFace = std::max(largestFace, area);
      sides.push_back({face, area});
    }
    const auto largest = std::max_element(
        sides.begin(), sides.end(), [](const SideFace& a, const SideFace& b) { return a.area < b.area; });
    if (largest != sides.end()) std::iter_swap(sides.begin(), largest);
    for (const SideFace& side : sides) largestLoops = outerLoopArea(side.face, measurer, largestLoops);
    measures.netSideArea += largestFace;
    measures.grossSideArea += largestLoops;
    double volume = 0.0;
    if (solid.node->computeVolume(volume) == eOk) measures.netVolume += volume;
  }
  return measures;
}

}  // namespace

BaseQuantitySetName::BaseQuantitySetName(const wchar_t* stem)
    : m_plain(L"BaseQuantities"),
      m_byEntity(stem ? VkString(L"Qto_") + stem + L"BaseQuantities" : m_plain),
      m_plainNarrow(m_plain),
      m_byEntityNarrow(m_byEntity) {}

bool BaseQuantitySetName::byEntity() {
  // Named by entity from IFC4 on, IFC4X3 included.
  return !exportContext()->isBeforeIfc4();
}

void createElementQuantity(VkDAI::Model& model, const VkDAIObjectId& product, NamedQuantities&& quantities,
                           const BaseQuantitySetName& name) {
  if (quantities.isEmpty()) return;
  const bool byEntity = BaseQuantitySetName::byEntity();
  const VkAnsiString& narrowName = name.narrow(byEntity);
  const VkString noText;
  const QuantitySetContent content{name.wide(byEntity), noText, noText, std::move(quantities)};
  // Both GlobalIds are the product's: its GlobalId is read once.
  const std::string_view productId = readGlobalId(product);
  const QuantitySetGuidNames& guidNames = quantitySetGuidNames();
  writeElementQuantitySet(
      model, content, product,
      resolveGuidSource(makeInstanceScopedGuidSource(guidNames.set, narrowName, productId)),
      resolveGuidSource(makeInstanceScopedGuidSource(guidNames.relation, narrowName, productId)));
}

void exportWallQuantities(VkDAI::Model& model, const VkHvElement& wall, const VkArray<PlacedSolid>& solids,
                          const VkArray<PlacedMesh>& meshes, const VkDAIObjectId& product, double length,
                          double height, double area) {
  // Asked of the element's class: a C++ cast walks the whole hierarchy of
  // a wall's classes, for every wall.
  const VkHvHostObj* host =
      wall.isKindOf(VkHvHostObj::desc()) ? static_cast<const VkHvHostObj*>(&wall) : nullptr;
  if (!isNonZero(length)) {
    const VkHvVWall* vertical =
        wall.isKindOf(VkHvVWall::desc()) ? static_cast<const VkHvVWall*>(&wall) : nullptr;
    if (const VkHvGCurvePtr curve = vertical ? vertical->getLocationCurve() : VkHvGCurvePtr())
      length = toExportLength(curve->length());
  }
  const double width = host ? scaled(S::kLength, host->getTotalLayersWidth()) : 0.0;
  WallSideMeasures sides;
  if (!solids.isEmpty() && meshes.isEmpty()) sides = measureWallSides(solids);
  const double grossSideArea = scaled(S::kArea, sides.grossSideArea);
  const double netSideArea = scaled(S::kArea, sides.netSideArea);
  const double netVolume = scaled(S::kVolume, sides.netVolume);
  const UnitRegistry& units = getUnitRegistry();
  // A wall the exporter found no footprint for (a curved one) covers its
  // centre line's length by its width.
  if (!isNonZero(area))
    area = units.scaleByUnit(
        S::kArea, units.unscaleByUnit(S::kLength, length) * units.unscaleByUnit(S::kLength, width));
  const double grossVolume =
      height > kTolerance ? units.scaleByUnit(S::kVolume, units.unscaleByUnit(S::kLength, width) *
                                                              units.unscaleByUnit(S::kArea, grossSideArea))
                          : 0.0;

  const QuantityNames& names = quantityNames();
  QuantityList list(model);
  list.add(names.height, kLength, height);
  list.add(names.length, kLength, length);
  list.add(names.width, kLength, width);
  list.add(names.grossFootprintArea, kArea, area);
  list.add(names.grossVolume, kVolume, grossVolume);
  list.add(names.grossSideArea, kArea, grossSideArea);
  list.add(names.netSideArea, kArea, netSideArea);
  list.add(names.netVolume, kVolume, netVolume);
  static const BaseQuantitySetName kWallSet(L"Wall");
  createElementQuantity(model, product, list.take(), kWallSet);
}

void exportFramingQuantities(VkDAI::Model& model, const VkDAIObjectId& product, const VkHvElement* element,
                             const IFCExtrusionCreationData& extrusion) {
  const ExportContext& context = *exportContext();
  if (!context.exportsBaseQuantities() || context.isFileVersion5()) return;
  const double length = extrusion.getScaledLength();
  const double perimeter = extrusion.getScaledInnerPerimeter() + extrusion.getScaledOuterPerimeter();
  double crossSection = extrusion.getScaledArea();
  if (!isNonZero(crossSection)) {
    const double computed = builtInValue(element, VkHv::BuiltInParameter::kHostAreaComputed, S::kArea);
    if (isNonZero(computed)) crossSection = computed;
  }
  const bool outerKnown = isNonZero(extrusion.getScaledArea()) && isNonZero(length) &&
                          isNonZero(extrusion.getScaledOuterPerimeter());
  const double outerSurface = outerKnown ? perimeter * length : 0.0;

  const QuantityNames& names = quantityNames();
  QuantityList list(model);
  list.add(names.length, kLength, length);
  list.add(names.crossSectionArea, kArea, crossSection);
  list.add(names.outerSurfaceArea, kArea, outerSurface);
  if (isNonZero(crossSection) && isNonZero(outerSurface))
    list.add(names.grossSurfaceArea, kArea, 2.0 * crossSection + outerSurface);
  list.add(names.grossVolume, kVolume, extrusion.getScaledArea() * length);
  list.add(names.netVolume, kVolume,
           builtInValue(element, VkHv::BuiltInParameter::kHostVolumeComputed, S::kVolume));

  static const BaseQuantitySetName kColumnSet(L"Column"), kBeamSet(L"Beam"), kMemberSet(L"Member"),
      kOtherSet(nullptr);
  const BaseQuantitySetName& set = isInstanceKindOf(product, VkIfc::kIfcColumn)   ? kColumnSet
                                   : isInstanceKindOf(product, VkIfc::kIfcBeam)   ? kBeamSet
                                   : isInstanceKindOf(product, VkIfc::kIfcMember) ? kMemberSet
                                                                                  : kOtherSet;
  createElementQuantity(model, product, list.take(), set);
}

void exportOpeningQuantities(VkDAI::Model& model, const VkDAIObjectId& opening,
                             const IFCExtrusionCreationData& extrusion) {
  const QuantityNames& names = quantityNames();
  QuantityList list(model);
  list.add(names.depth, kLength, extrusion.getScaledLength());
  list.add(names.height, kLength, extrusion.getScaledHeight());
  // A width says nothing without the height it spans.
  if (extrusion.getScaledHeight() > kTolerance) list.add(names.width, kLength, extrusion.getScaledWidth());
  list.add(names.area, kArea, extrusion.getScaledArea());
  static const BaseQuantitySetName kOpeningSet(L"OpeningElement");
  createElementQuantity(model, opening, list.take(), kOpeningSet);
}

}  // namespace WQ_IFCEXPORT
