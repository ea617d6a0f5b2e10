// Stairs. A component stair becomes an IfcStair without body aggregating one
// IfcStairFlight per run, one IfcSlab LANDING per landing and one IfcMember
// STRINGER per support, each with its own body, placement and type; any
// other stair, and any element mapped to IfcStair, becomes one IfcStair
// carrying the body of the whole element. A stair that spans several
// storeys is then copied onto each further storey.

#include "exporters/stair_exporter.h"

#include "exporters/exporter_registries.h"
#include "exporters/stair_copies.h"
#include "exporters/stair_grid_port_exporters.h"
#include "exporters/stair_level_analysis.h"
#include "exporters/stair_type_analysis.h"
#include "exporters/stringer_types.h"
#include "geometry/element_geometry.h"
#include "geometry/export_length.h"
#include "geometry/extrusion_creation_data.h"
#include "geometry/geometry_options.h"
#include "geometry/instance_symbol_geometry.h"
#include "hv/vk_hv_stairs.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_representation.h"
#include "ifc/global_id.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/instance_utilities.h"
#include "ifc/snapped_geometry.h"
#include "kernel/vk_error.h"
#include "materials/material_association.h"
#include "placement/container_override.h"
#include "representation/body_representations.h"
#include "representation/bounding_box_representation.h"
#include "representation/product_definition_shapes.h"
#include "run/element_part_registries.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

namespace P = VkHv::BuiltInParameter;

// A schema that does not define IfcStair counts as not excluded.
bool isStairExcluded(const VkDAI::Model& model) {
  const VkDAI::Entity* entity = model.getEntityDefinition("IfcStair");
  return entity && exportContext()->getExcludedTypes().contains(entity);
}

// The override may supply a level, a container or neither; both results are passed on, so the
// placement follows the same choice.
ElementPlacement stairPlacement(VkDAI::Model& model, const VkHvElement& stair) {
  VkDAIObjectId container;
  const VkHvObjectId level = getSpatialContainerOverride(stair, container);
  return ElementPlacement::fromLevelOrContainer(&model, stair, nullptr, nullptr, level, container);
}

// A null type object means the occurrence stays untyped.
void recordType(const VkDAIObjectId& typeObject, const VkDAIObjectId& occurrence) {
  if (!typeObject.isNull()) addTypeOccurrence(typeObject, occurrence);
}

// An unreadable parameter becomes 0, and exportRun writes that 0 as the flight's count.
int integerParameter(const VkHvElement& element, P::Enum parameter) {
  int value = 0;
  return element.getParam(parameter, value) == eOk ? value : 0;
}

// The parts of a component stair, numbered per kind and named after it.
class ComponentStairExport {
 public:
  // The placement is held by reference and must outlive this object; createStair declares it first
  // for that reason. The category is the stair's and is later used for the bodies of its supports.
  ComponentStairExport(VkDAI::Model& model, const VkHvStairsElement& stair, const ElementPlacement& placement,
                       ProductCollector& collector)
      : m_model(model),
        m_stair(stair),
        m_placement(placement),
        m_collector(collector),
        m_category(stair.getHeaderCategoryId()),
        m_options(makeGeometryOptions()) {}

  // The IfcStair that holds the parts.
  VkDAIObjectId createContainer() {
    // Must run before the parts are exported: their names are built from m_name, which is set
    // here. The container gets the stair's own GlobalId and a null shape, since the parts carry
    // the bodies.
    const VkAnsiString type = stairTypeFromRuns(m_stair);
    m_container = createIfcStair(&m_model, &m_stair, getElementGuid(&m_stair), getOwnerHistory(),
                                 m_placement.placement, VkDAIObjectId(), type);
    // Read back from the instance so that the parts are named after the name the container really
    // carries.
    m_name = readTextAttribute(*openInstance(m_container), VkIfc::kName);
    EntityTypeInfo entityType;
    entityType.setFromClassName(&m_model, "IfcStair", type);
    recordType(getOrCreateElementType(m_stair, entityType, &m_model, m_collector), m_container);
    // Registered under the stair's id before any part, so the collector holds the container even
    // if no part yields a body.
    m_collector.addProductOnLevel(m_stair.objectId(), m_container, m_placement.levelReference(), nullptr,
                                  true, &entityType);
    return m_container;
  }

  // Runs and landings come in one list but are counted apart. An id that cannot be opened is
  // passed over, and an element of another class is ignored.
  void exportRunsAndLandings() {
    int runs = 0;
    int landings = 0;
    for (const VkHvObjectId& id : getStairRunsAndLandings(m_stair)) {
      const VkSmartPtr<VkHvElement> part = openElement(id);
      if (!part) continue;
      // Compares the exact class, so a class derived from it would not match.
      if (part->isA() == VkHvStairsRun::desc()) {
        // Counted before the body is built: if the first run has no body, the second is still
        // named "Run 2".
        exportRun(*part, ++runs);
      } else if (part->isA() == VkHvStairsLanding::desc()) {
        exportLanding(*part, ++landings);
      }
    }
  }

  // Stricter than the loop over runs and landings: an object of another class throws instead of
  // being ignored. The number counts opened supports, including those that turn out to have no
  // body.
  void exportSupports() {
    int supports = 0;
    for (const VkHvObjectId& id : getStairSupports(m_stair)) {
      const VkRxObjectPtr object = id.openObject();
      if (!object) continue;
      if (object->isA() != VkHvStairsSupport::desc())
        throw VkError_NotThatKindOfClass(object->isA(), VkHvStairsSupport::desc());
      exportSupport(static_cast<const VkHvElement&>(*object), ++supports);
    }
  }

  // Holds only the parts that got a shape, in the order they were made.
  const StairParts& parts() const { return m_parts; }

 private:
  // Null when the id opens nothing; an object that is no element at all throws.
  static VkSmartPtr<VkHvElement> openElement(const VkHvObjectId& id) {
    const VkRxObjectPtr object = id.openObject();
    if (!object) return VkSmartPtr<VkHvElement>();
    if (!object->isKindOf(VkHvElement::desc()))
      throw VkError_NotThatKindOfClass(object->isA(), VkHvElement::desc());
    return VkSmartPtr<VkHvElement>(static_cast<VkHvElement*>(object.get()));
  }

  // Gives each part a new placement under the stair's. The body build may move that placement, so
  // it must not be one shared with other parts.
  ExtrusionDataPtr partExtrusion() const {
    const ExtrusionDataPtr extrusion = makeExtrusionCreationData();
    extrusion->setLocalPlacement(createLocalPlacement(&m_model, m_placement.placement, VkDAIObjectId()));
    return extrusion;
  }

  // The node can be null, which callers test before building a body. The identity matrix leaves
  // the geometry where the part has it.
  PlacedGroup partGeometry(const VkHvElement& part) const {
    return PlacedGroup{part.getGeometry(m_options), VkGeMatrix3d()};
  }

  // A run's or landing's body (and, when asked for, its box) on a placement
  // of its own under the stair's; no shape when it has no body.
  struct PartBody {
    ExtrusionDataPtr extrusion;
    ElementExportRecord record;
    VkDAIObjectId shape;
  };

  // Builds the shape shared by exportRun and exportLanding. A null shape in the result is the sign
  // that there is nothing to export, whether the geometry was missing or no body could be made
  // from it.
  PartBody runOrLandingBody(const VkHvElement& part) {
    PartBody body{partExtrusion(), ElementExportRecord(), VkDAIObjectId()};
    // Set before the body is built, since the build is handed this same extrusion record.
    body.extrusion->setAllowVerticalOffset(false);
    const PlacedGroup geometry = partGeometry(part);
    if (!geometry.node) return body;
    body.record = createBodyRepresentationByStyle(&m_model, &part, VkHvObjectId(), geometry.asNode(),
                                                  BodyExportOptions(true, 1), body.extrusion);
    // Without a body no product will be made, so the openings gathered during the build are
    // dropped with it.
    if (!body.record.getRepresentationId().isValid()) {
      body.extrusion->clearOpenings();
      return body;
    }
    VkArray<VkDAIObjectId> representations{body.record.getRepresentationId()};
    // The box is computed from the unmoved geometry, while the body may have been moved along with
    // its placement. This matrix brings the box into the coordinates of the body.
    const VkGeMatrix3d toBody = undoBodyMove(body.record.getTransform());
    const VkDAIObjectId box = createBoundingBoxRepresentation(&m_model, geometry.asNode().node, toBody);
    // An invalid box just leaves the body as the only representation.
    if (box.isValid()) representations.append(box);
    body.shape = createIfcProductDefinitionShape(&m_model, VkString(), VkString(), representations);
    return body;
  }

  // The counts come from the run, but riser height and tread depth from the stair, so the flights
  // of one stair share the same two lengths.
  void exportRun(const VkHvElement& run, int ordinal) {
    const PartBody body = runOrLandingBody(run);
    if (body.shape.isNull()) return;
    const int risers = integerParameter(run, P::kStairsRunActualRisers);
    const int treads = integerParameter(run, P::kStairsRunActualTreads);
    const double riserHeight = toExportLength(m_stair.getActualRiserHeight());
    const double treadLength = toExportLength(m_stair.getActualTreadDepth());
    const VkAnsiString flightType = flightTypeFromRun(run);
    // All four figures are passed by address and so are handed over even when they are 0. The
    // placement is read from the extrusion only now, after the body build may have changed it.
    const VkDAIObjectId flight = createIfcStairFlight(
        &m_model, &run, getElementGuid(&run), getOwnerHistory(), body.extrusion->getLocalPlacement(),
        body.shape, &risers, &treads, &riserHeight, &treadLength, flightType);
    finishPart(run, flight, body, "IfcStairFlight", flightType,
               VkString::formatted(L"%ls Run %d", m_name.c_str(), ordinal));
  }

  // Follows exportRun without the figures; the predefined type is fixed to LANDING.
  void exportLanding(const VkHvElement& landing, int ordinal) {
    const PartBody body = runOrLandingBody(landing);
    if (body.shape.isNull()) return;
    const VkDAIObjectId slab = createIfcSlab(&m_model, &landing, getElementGuid(&landing), getOwnerHistory(),
                                             body.extrusion->getLocalPlacement(), body.shape, "LANDING");
    finishPart(landing, slab, body, "IfcSlab", "LANDING",
               VkString::formatted(L"%ls Landing %d", m_name.c_str(), ordinal));
  }

  // The common end of runs and landings: name, type, materials and registration. It needs the
  // record of the body build for the material ids and its extrusion for the collector.
  void finishPart(const VkHvElement& part, const VkDAIObjectId& product, const PartBody& body,
                  const char* className, const VkAnsiString& predefinedType, const VkString& name) {
    setInstanceName(product, name);
    EntityTypeInfo entityType;
    entityType.setFromClassName(&m_model, className, predefinedType);
    recordType(getOrCreateElementType(part, entityType, &m_model, m_collector), product);
    // Remembers the element as the source, from which createStairCopies later derives the
    // GlobalIds of the copies.
    m_parts.push_back({product, &part, body.extrusion});
    associateMaterials(&m_model, product, body.record.getMaterialIds());
    m_collector.addProduct(part.objectId(), product, m_placement.levelInfo, body.extrusion, false,
                           &entityType);
  }

  // Differs from runs and landings in two ways: the shape comes from the host routine under the
  // stair's category, and the type from the stringer types instead of the element types. That is
  // why finishPart is not used.
  void exportSupport(const VkHvElement& support, int ordinal) {
    const ExtrusionDataPtr extrusion = partExtrusion();
    const PlacedGroup geometry = partGeometry(support);
    if (!geometry.node) return;
    BodyExportOptions options(true, 1);
    ElementExportRecord body;
    const VkDAIObjectId shape = createHostProductDefinitionShape(
        &m_model, &support, m_category, geometry.asNode(), options, {}, extrusion, body);
    // As with the other parts, no shape means no product, and the gathered openings are dropped.
    if (shape.isNull()) {
      extrusion->clearOpenings();
      return;
    }
    EntityTypeInfo entityType;
    entityType.setFromClassName(&m_model, "IfcMember", "STRINGER");
    // copyPart asks for the type with the same support, so this call and that one must stay alike
    // for copies to share the original's type.
    const VkDAIObjectId stringerType = getOrCreateStringerType(m_model, support);
    const VkDAIObjectId member =
        createIfcMember(&m_model, &support, getElementGuid(&support), getOwnerHistory(),
                        extrusion->getLocalPlacement(), shape, "STRINGER");
    setInstanceName(member, VkString::formatted(L"%ls Stringer %d", m_name.c_str(), ordinal));
    m_parts.push_back({member, &support, extrusion});
    associateMaterials(&m_model, member, body.getMaterialIds());
    m_collector.addProduct(support.objectId(), member, m_placement.levelInfo, extrusion, false, &entityType);
    recordType(stringerType, member);
  }

  VkDAI::Model& m_model;
  const VkHvStairsElement& m_stair;
  const ElementPlacement& m_placement;
  ProductCollector& m_collector;
  VkHvObjectId m_category;
  VkHvGeometryOptions m_options;
  VkDAIObjectId m_container;
  VkString m_name;
  StairParts m_parts;
};

// The registry wants bare instance ids, without the source and extrusion that the copies need.
VkArray<VkDAIObjectId> instancesOf(const StairParts& parts) {
  VkArray<VkDAIObjectId> instances;
  for (const StairPart& part : parts) instances.append(part.instance);
  return instances;
}

}  // namespace

// Order matters: the container names the parts, the record needs both, and the copies add to that
// record. Without geometry nothing is written, so the collector is left as it was.
void createStair(VkDAI::Model& model, const VkHvStairsElement& stair, const ElementGeometry& geometry,
                 const StairLevelOffsets& offsets, ProductCollector& collector) {
  if (!geometry.geometry) return;
  const ElementPlacement placement = stairPlacement(model, stair);
  ComponentStairExport parts(model, stair, placement, collector);
  const VkDAIObjectId container = parts.createContainer();
  parts.exportRunsAndLandings();
  parts.exportSupports();
  // Set before createStairCopies, which adds the records of the further storeys under the same
  // stair id.
  getStairRampPartRegistry().set(stair.objectId(), ElementPartsRecord(container, instancesOf(parts.parts()),
                                                                      placement.placement, false));
  createStairCopies(model, stair, offsets, container, parts.parts(), placement, collector);
}

void exportStairElement(VkDAI::Model& model, const VkAnsiString& predefinedType, const VkHvElement& element,
                        const ElementGeometry& geometry, const StairLevelOffsets& offsets,
                        ProductCollector& collector) {
  // Empty offsets mean that no storey could be determined, in which case the stair is not written
  // at all.
  if (!geometry.geometry || offsets.isEmpty() || isStairExcluded(model)) return;
  const ElementPlacement placement = stairPlacement(model, element);
  // The body build moves the stair's own placement to the body rather than
  // hanging a placement of the body under it: before IFC4 a placement must
  // place exactly one product.
  const ExtrusionDataPtr extrusion = makeExtrusionCreationData();
  extrusion->setLocalPlacement(placement.placement);
  // Goes into the parts record; true only when the stair has no further storey.
  const bool singleLevel = offsets.size() == 1;
  // The number of offsets is the number of storeys, including the stair's own.
  const PlacedGroup body = getInstanceSymbolGeometry(PlacedGroup{geometry.geometry, geometry.transform},
                                                     static_cast<int>(offsets.size()));
  BodyExportOptions options(true, 1);
  ElementExportRecord record;
  const VkDAIObjectId shape = createHostProductDefinitionShape(
      &model, &element, element.getHeaderCategoryId(), body.asNode(), options, {}, extrusion, record);
  // Nothing has been created for the stair yet, so leaving here adds no product.
  if (shape.isNull()) {
    extrusion->clearOpenings();
    return;
  }
  const VkAnsiString type = stairTypeFromShape(predefinedType);
  // Before IFC4 two IfcStair instances are written, a container and its body; from IFC4 on a
  // single one is both.
  const bool split = exportContext()->isBeforeIfc4();
  // The element's own GlobalId goes to the outermost stair. Before IFC4 that is the container, so
  // the body takes the GlobalId of index 2.
  const VkDAI::CompressedGUID bodyGuid =
      split ? getElementIndexedGuid(&element, 2) : getElementGuid(&element);
  // Created after the body build, so it hangs under the placement as the build left it. In the
  // split case the container takes that parent placement itself.
  const VkDAIObjectId bodyPlacement =
      createLocalPlacement(&model, extrusion->getLocalPlacement(), VkDAIObjectId());
  EntityTypeInfo entityType;
  entityType.setFromClassName(&model, "IfcStair", type);
  const VkDAIObjectId bodyStair =
      createIfcStair(&model, &element, bodyGuid, getOwnerHistory(), bodyPlacement, shape, type);
  // Looked up once; in the split case the body and the container become occurrences of the same
  // type.
  const VkDAIObjectId typeObject = getOrCreateElementType(element, entityType, &model, collector);
  recordType(typeObject, bodyStair);
  associateMaterials(&model, bodyStair, record.getMaterialIds());
  if (split) {
    // Before IFC4 the body stair is the part of a container stair without body.
    const VkDAIObjectId container =
        createIfcStair(&model, &element, getElementGuid(&element), getOwnerHistory(),
                       extrusion->getLocalPlacement(), VkDAIObjectId(), type);
    recordType(typeObject, container);
    collector.addProductOnLevel(element.objectId(), container, placement.levelReference(), extrusion, true,
                                &entityType);
    // The body is listed as the container's only part.
    getStairRampPartRegistry().set(
        element.objectId(),
        ElementPartsRecord(container, {bodyStair}, extrusion->getLocalPlacement(), singleLevel));
    // The container has no shape, so the body reaches the further storeys as a part. Its null
    // source makes the copier derive GlobalIds from the stair element.
    createStairCopies(model, element, offsets, container, {{bodyStair, nullptr, extrusion}}, placement,
                      collector);
    return;
  }
  collector.addProductOnLevel(element.objectId(), bodyStair, placement.levelReference(), extrusion, true,
                              &entityType);
  // The stair carries its own body, so its list of parts is empty.
  getStairRampPartRegistry().set(element.objectId(),
                                 ElementPartsRecord(bodyStair, {}, bodyPlacement, singleLevel));
  // With no parts to copy, the body reaches the further storeys through the container copies,
  // which take over the shape of bodyStair.
  createStairCopies(model, element, offsets, bodyStair, {}, placement, collector);
}

// Tries the component export first and falls back to one body for the whole stair. Any element
// that is not exactly a VkHvStairsElement goes straight to the single body.
void exportStair(VkDAI::Model& model, const VkHvElement& stair, const ElementGeometry& geometry,
                 ProductCollector& collector) {
  if (isStairExcluded(model)) return;
  if (stair.isA() == VkHvStairsElement::desc()) {
    const StairLevelOffsets offsets = getStairLevelOffsets(stair);
    // Happens for a member of a multistorey group whose base level cannot be found; neither form
    // of export is tried then.
    if (offsets.isEmpty()) return;
    createStair(model, static_cast<const VkHvStairsElement&>(stair), geometry, offsets, collector);
    // Still null when the component export registered no product; the same offsets are then used
    // for the whole body.
    if (collector.getFirstInstance().isNull())
      exportStairElement(model, "NOTDEFINED", stair, geometry, offsets, collector);
    return;
  }
  // Something has already been exported for this element, so a second stair would duplicate it.
  if (!collector.getFirstInstance().isNull()) return;
  const int count = getStoreyCountFromParameters(stair, getDefaultStairHeight(stair));
  // A stair that is no component stair repeats at its height by its levels.
  const double height = count > 1 ? getHeightFromLevelParameters(stair, getDefaultStairHeight(stair)) : 0.0;
  // With a count of 3 and a height of 10 the offsets are 0, 10 and 20. A count of 1 gives the
  // single offset 0, so no copies follow.
  exportStairElement(model, "NOTDEFINED", stair, geometry, evenLevelOffsets(count, height), collector);
}

}  // namespace WQ_IFCEXPORT
