/*
 * Splits a ramp of simple solids into flights and landings and writes them as parts of one
 * container IfcRamp. splitRampGeometry sorts the solids by the slope of their top face and groups
 * them by height, or returns false so that the caller exports one body instead.
 * createRampFlightsAndLandings then drives a RampPartWriter, which must create the container
 * first, because the part names are built from the container's name. The writer collects the parts
 * it has written, and these are finally recorded for the ramp together with the container. Type
 * objects for the parts are cached across ramps.
 */
#include "exporters/ramp_parts.h"

#include <cmath>

#include "exporters/exporter_registries.h"
#include "geometry/extrusion_creation_data.h"
#include "geometry/face_loops.h"
#include "geometry/geometry_extents.h"
#include "geometry/geometry_walk.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_representation.h"
#include "ifc/creators_types.h"
#include "ifc/global_id.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/instance_utilities.h"
#include "ifc/product_collector.h"
#include "ifc/snapped_geometry.h"
#include "materials/material_association.h"
#include "representation/body_representations.h"
#include "representation/bounding_box_representation.h"
#include "run/element_part_registries.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

// A solid of more faces than this is no simple flight or landing.
constexpr unsigned kMaxPartFaces = 8;

// The GlobalId indices of flight k and landing k: flights from 5 and
// landings from 202, as far as the indices stay apart and within the index
// range; past that a GlobalId named after the part.
constexpr int kFlightIndexBase = 4;
constexpr int kLandingIndexBase = 201;
constexpr int kMaxIndex = 32767;

// The two kinds below are told apart by address, not by content, so they must be passed by
// reference. A copy of kFlight would be handled as a landing.
struct PartKind {
  const char* className;
  const char* predefinedType;
  int indexBase;
  int lastIndex;
};
// The last flight index is the landing base itself, which no landing uses because landing numbers
// start at 1. Flight 197 gets index 201, and flight 198 already falls back to the named GlobalId.
constexpr PartKind kFlight{"IfcRampFlight", "NOTDEFINED", kFlightIndexBase, kLandingIndexBase};
constexpr PartKind kLanding{"IfcSlab", "LANDING", kLandingIndexBase, kMaxIndex};

// Flight 1 gives index 4 + 1 = 5 and landing 1 gives 201 + 1 = 202. Beyond the kind's last index
// the source text is the class name and number, such as IfcRampFlight: 198.
VkDAI::CompressedGUID partGuid(const VkHvElement* element, const PartKind& kind, int number) {
  const int index = kind.indexBase + number;
  if (element && index <= kind.lastIndex)
    return getElementIndexedGuid(element, static_cast<std::int16_t>(index));
  return resolveGuidSource(
      makeSubElementGuidSource(element, VkAnsiString::formatted("%s: %d", kind.className, number)));
}

EntityTypeInfo makeEntityTypeInfo(VkDAI::Model& model, const char* className,
                                  const VkAnsiString& predefinedType) {
  EntityTypeInfo info;
  info.setFromClassName(&model, className, predefinedType);
  return info;
}

class RampPartWriter {
 public:
  RampPartWriter(VkDAI::Model& model, const RampContext& context, ProductCollector& collector)
      : m_model(model), m_context(context), m_collector(collector) {}

  // Must run once before writeGroups, as it sets the name that each part name starts with. The
  // container has no shape of its own.
  VkDAIObjectId createContainer() {
    const VkHvElement& ramp = m_context.ramp;
    m_container = createIfcRamp(&m_model, &ramp, getElementGuid(&ramp), getOwnerHistory(),
                                m_context.placement.placement, VkDAIObjectId(), m_context.typeText);
    const EntityTypeInfo entityType = makeEntityTypeInfo(m_model, "IfcRamp", m_context.typeText);
    const VkDAIObjectId type = getOrCreateElementType(ramp, entityType, &m_model, m_collector);
    if (!type.isNull()) addTypeOccurrence(type, m_container);
    m_collector.addProductOnLevel(ramp.objectId(), m_container, m_context.placement.levelReference(), nullptr,
                                  true, &entityType);
    m_name = readTextAttribute(*openInstance(m_container), VkIfc::kName);
    return m_container;
  }

  // Walks the heights from lowest to highest, as the map is ordered by key. The number rises only
  // when a part was really written, so a solid without a body leaves no gap: if the first of two
  // fails, the second becomes number 1. Each call starts again at 1, so flights and landings are
  // numbered separately.
  void writeGroups(const RampPartGroups& groups, const PartKind& kind) {
    int number = 0;
    for (const auto& [height, parts] : groups) {
      for (const RampPartGeometry& part : parts) {
        if (writePart(part, kind, number + 1)) ++number;
      }
    }
  }

  const VkArray<VkDAIObjectId>& parts() const { return m_parts; }

 private:
  bool writePart(const RampPartGeometry& part, const PartKind& kind, int number) {
    const ExtrusionDataPtr extrusion = makeExtrusionCreationData();
    extrusion->setAllowVerticalOffset(false);
    // Each part gets its own placement based on the container's, because the body build may move
    // the placement it is given and a shared one would carry the other parts along.
    extrusion->setLocalPlacement(
        createLocalPlacement(&m_model, m_context.placement.placement, VkDAIObjectId()));
    const ElementExportRecord body = createBodyRepresentationForGeometry(
        &m_model, &m_context.ramp, VkHvObjectId(), part.node, BodyExportOptions(true, 1), extrusion);
    // Returning false lets writeGroups give the same number to the next solid.
    if (!body.getRepresentationId().isValid()) {
      extrusion->clearOpenings();
      return false;
    }
    VkArray<VkDAIObjectId> representations{body.getRepresentationId()};
    // The body build may have moved the body, so the box, computed from the unmoved solid, is
    // given the matching transform to stay around it.
    const VkGeMatrix3d toBody = undoBodyMove(body.getTransform());
    const VkDAIObjectId box = createBoundingBoxRepresentationForList(&m_model, {part.node.asNode()}, toBody);
    // The box is optional, and a part without one is still written with its body.
    if (box.isValid()) representations.append(box);
    const VkDAIObjectId shape =
        createIfcProductDefinitionShape(&m_model, VkString(), VkString(), representations);

    const VkDAI::CompressedGUID guid = partGuid(&m_context.ramp, kind, number);
    const VkDAIObjectId history = getOwnerHistory();
    const VkDAIObjectId product =
        &kind == &kFlight ? createIfcRampFlight(&m_model, nullptr, guid, history,
                                                extrusion->getLocalPlacement(), shape, kind.predefinedType)
                          : createIfcSlab(&m_model, &m_context.ramp, guid, history,
                                          extrusion->getLocalPlacement(), shape, kind.predefinedType);
    // A container named Ramp A gives Ramp A 1 for its first flight and also for its first landing;
    // the class tells them apart.
    const VkString name = VkString::formatted(L"%ls %d", m_name.c_str(), number);
    setInstanceName(product, name);
    m_parts.append(product);
    const EntityTypeInfo entityType = makeEntityTypeInfo(m_model, kind.className, kind.predefinedType);
    const VkDAIObjectId type = partType(entityType, kind, number, name);
    if (!type.isNull()) addTypeOccurrence(type, product);
    associateMaterials(&m_model, product, body.getMaterialIds());
    // Not contained: the part reaches its storey through the container.
    m_collector.addProduct(VkHvObjectId(), product, m_context.placement.levelInfo, extrusion, false,
                           &entityType);
    return true;
  }

  // One type object per (type element, kind, number), shared by the ramps
  // of one type.
  VkDAIObjectId partType(const EntityTypeInfo& entityType, const PartKind& kind, int number,
                         const VkString& name) {
    const VkHvElement* typeElement = m_context.typeElement.get();
    // Without a type element the ramp's own id is the key, so its part types are not shared with
    // other ramps. With one, flight 1 of two ramps of that type finds the same entry, and the type
    // object keeps the name given by the ramp written first.
    const RampPartTypeKey key{typeElement ? typeElement->objectId() : m_context.ramp.objectId(),
                              &kind == &kFlight ? 0 : 1, number};
    auto& cache = getRampPartTypes();
    if (const auto found = cache.find(key); found != cache.end()) return found->second;
    const VkDAIObjectId type = createGenericType(
        entityType, typeElement, partGuid(typeElement ? typeElement : &m_context.ramp, kind, number),
        &m_model, {}, {});
    setInstanceName(type, name);
    cache.emplace(key, type);
    return type;
  }

  VkDAI::Model& m_model;
  // Held by reference, so the context must outlive the writer.
  const RampContext& m_context;
  ProductCollector& m_collector;
  VkDAIObjectId m_container;
  VkString m_name;
  VkArray<VkDAIObjectId> m_parts;
};

// Null and inactive faces do not count towards the limit of a simple part.
unsigned activeFaceCount(const VkHvGeometry& solid) {
  unsigned count = 0;
  for (const VkHvFacePtr& face : solid.getFaces()) count += face && face->isActive() ? 1 : 0;
  return count;
}

}  // namespace

// The groups may be partly filled when the result is false, so the caller must use them only after
// true.
bool splitRampGeometry(const PlacedGroup& geometry, RampPartGroups& flights, RampPartGroups& landings) {
  if (exportContext()->isIfc2x2()) return false;
  const SolidsAndMeshes found = collectSolidsAndMeshes(geometry);
  for (const PlacedSolid& solid : found.solids()) {
    // A single solid above the limit sends the whole ramp to the one-body route. A plain box has 6
    // faces and passes.
    if (activeFaceCount(*solid.node) > kMaxPartFaces) return false;
    const VkSmartPtr<VkHvFace> top = findLargestFaceFacingAxis(solid.asNode().node, VkGeVector3d(0, 0, 1));
    // A solid without an upward face is left out, but does not stop the others from being sorted.
    if (!top) continue;
    const VkGeVector3d normal = getFaceNormalAt(top.get(), VkGePoint2d(0, 0));
    const double lowest = getBrepMeshExtents(solid.node).minPoint().z;
    // A level top has a normal with z equal to 1 and makes a landing. A slope of 1:12 has z of
    // about 0.9965 and makes a flight.
    RampPartGroups& groups = std::abs(normal.z - 1.0) <= 1e-10 ? landings : flights;
    groups[lowest].append(RampPartGeometry{solid, top});
  }
  if (flights.empty() && landings.empty()) return false;
  // This counts distinct heights, not solids. Two flights side by side at one height make one
  // group and give false, even with landings present; flights at two heights, or landings alone,
  // give true.
  return flights.size() != 1;
}

void createRampFlightsAndLandings(VkDAI::Model& model, const RampContext& context, int storeyCount,
                                  const RampPartGroups& flights, const RampPartGroups& landings,
                                  ProductCollector& collector) {
  RampPartWriter writer(model, context, collector);
  const VkDAIObjectId container = writer.createContainer();
  writer.writeGroups(flights, kFlight);
  writer.writeGroups(landings, kLanding);
  // The record is made only when at least one part was written.
  if (writer.parts().isEmpty()) return;
  getStairRampPartRegistry().set(
      context.ramp.objectId(),
      ElementPartsRecord(container, writer.parts(), context.placement.placement, storeyCount < 2));
}

}  // namespace WQ_IFCEXPORT
