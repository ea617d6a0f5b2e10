/*
 * Repeats an already exported stair on the further storeys it spans by reading the original
 * instances back, so no geometry is built again. createStairCopies first turns the offsets into
 * levels, then lets one StairCopier copy each part onto every level, and last makes a container
 * per level. The copier files its copies in one list per level, and the container loop hands list
 * j to the registry, so the parts must be copied before the containers are recorded. Both loops
 * count levels from 0, while names count storeys from 2, the original being storey 1.
 */
#include "exporters/stair_copies.h"

#include <optional>

#include "exporters/exporter_registries.h"
#include "exporters/storey_copies.h"
#include "exporters/stringer_types.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_geometry.h"
#include "ifc/global_id.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/instance_utilities.h"
#include "ifc/placement_attributes.h"
#include "ifc/snapped_geometry.h"
#include "representation/product_definition_shapes.h"
#include "run/element_part_registries.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

// A riser or tread figure of a flight, under its name in the file's schema.
struct FlightFigures {
  // An empty value means the original flight has no readable figure, which is kept apart from a
  // figure of 0.
  std::optional<int> risers;
  std::optional<int> treads;
  std::optional<double> riserHeight;
  std::optional<double> treadLength;
};

// Yields nothing when the attribute does not hold a value of type T, so a copy does not gain a
// zero its original never had.
template <class T>
std::optional<T> readNumber(const VkIfcInstance& instance, VkIfc::AttributeId attribute) {
  T value{};
  if (!instance.getAttr(attribute).getValue(value)) return std::nullopt;
  return value;
}

FlightFigures readFlightFigures(const VkIfcInstance& flight) {
  // The riser count has a different attribute name before IFC4; the other three figures are read
  // under one name in either case.
  const VkIfc::AttributeId risers =
      exportContext()->isBeforeIfc4() ? VkIfc::kNumberOfRiser : VkIfc::kNumberOfRisers;
  return {readNumber<int>(flight, risers), readNumber<int>(flight, VkIfc::kNumberOfTreads),
          readNumber<double>(flight, VkIfc::kRiserHeight), readNumber<double>(flight, VkIfc::kTreadLength)};
}

// The pointer leads into the optional itself, so the optional must outlive the call that receives
// it. In create the figures are a local that lives until the flight has been made.
template <class T>
const T* orNull(const std::optional<T>& value) {
  return value ? &*value : nullptr;
}

// Which kind of part is copied, how its copies are made and typed.
enum class PartKind { kStair, kFlight, kLanding, kStringer, kOther };

// Anything but the four classes handled here becomes kOther, which copyPart leaves uncopied.
PartKind kindOf(const VkIfcInstance& part) {
  if (part.isInstanceOf(VkIfc::kIfcStair)) return PartKind::kStair;
  if (part.isInstanceOf(VkIfc::kIfcStairFlight)) return PartKind::kFlight;
  if (part.isInstanceOf(VkIfc::kIfcSlab)) return PartKind::kLanding;
  if (part.isInstanceOf(VkIfc::kIfcMember)) return PartKind::kStringer;
  return PartKind::kOther;
}

// Indexed by the PartKind value, so both lists must keep the same order. The empty last entry
// belongs to kOther.
const char* const kClassNames[] = {"IfcStair", "IfcStairFlight", "IfcSlab", "IfcMember", ""};

class StairCopier {
 public:
  // Keeps references to the levels, stair and collector, which must outlive the copier, and opens
  // one empty part list per level.
  StairCopier(VkDAI::Model& model, const VkHvElement& stair, const VkArray<StoreyCopyLevel>& levels,
              ProductCollector& collector)
      : m_model(model),
        m_stair(stair),
        m_levels(levels),
        m_collector(collector),
        m_partsPerLevel(levels.size()) {}

  // Reads what the copies have in common once from the original, then makes one copy per level. A
  // part that cannot be opened is skipped.
  void copyPart(const StairPart& part) {
    const VkIfcInstancePtr instance = openInstance(part.instance);
    if (!instance) return;
    const PartKind kind = kindOf(*instance);
    if (kind == PartKind::kOther) return;
    // A part without a source is the stair's own body, so its GlobalIds are derived from the
    // stair.
    const VkHvElement& source = part.source ? *part.source : m_stair;
    const VkString name = readTextAttribute(*instance, VkIfc::kName);
    const VkDAIObjectId representation = getProductRepresentation(part.instance);
    // The offset of the part from its parent placement; set under each level's placement, it puts
    // the copy where the original stands on its own storey.
    const VkDAIObjectId relative = getRelativePlacement(getObjectPlacement(part.instance));
    const VkAnsiString typeText =
        kind == PartKind::kStair ? readShapeOrPredefinedType(part.instance)
        : exportContext()->isBeforeIfc4()
            ? VkAnsiString()
            : VkAnsiString(readTextAttribute(*instance, VkIfc::kPredefinedType).toUtf8().c_str());
    // Asks for the type by the same support element as the original stringer did. Copies of other
    // kinds get no type occurrence here.
    const VkDAIObjectId stringerType = kind == PartKind::kStringer && part.source
                                           ? getOrCreateStringerType(m_model, *part.source)
                                           : VkDAIObjectId();
    // Uses the type text read from the original, also for landings and stringers, whose own
    // predefined type is a literal in create.
    EntityTypeInfo entityType;
    entityType.setFromClassName(&m_model, kClassNames[static_cast<int>(kind)], typeText);
    for (unsigned j = 0; j < m_levels.size(); ++j) {
      // Level 0 gives copy number 1 and, in the name, storey 2.
      const int copyNumber = static_cast<int>(j) + 1;
      // Placed on the storey's container as the part stands on the stair's.
      const VkDAIObjectId placement =
          kind == PartKind::kStair ? cloneLocalPlacement(&m_model, m_levels[j].placement)
                                   : createIfcLocalPlacement(&m_model, m_levels[j].placement, relative);
      const VkDAIObjectId shape = copyProductDefinitionShape(&m_model, representation);
      const VkDAI::CompressedGUID guid =
          resolveGuidSource(makeSubElementGuidSource(&source, guidText(kind, copyNumber)));
      const VkDAIObjectId copy = create(kind, *instance, source, guid, placement, shape, typeText);
      if (copy.isNull()) continue;
      setInstanceName(copy, storeyCopyName(name, copyNumber + 1));
      if (!stringerType.isNull()) addTypeOccurrence(stringerType, copy);
      // Read back through partsOfLevel when the container of this level is recorded.
      m_partsPerLevel[j].append(copy);
      // The null element id leaves the copy without an element of its own, and the original's
      // extrusion record is shared by its copies.
      m_collector.addProduct(VkHvObjectId(), copy, m_levels[j].level, part.extrusion, false, &entityType);
    }
  }

  const VkArray<VkDAIObjectId>& partsOfLevel(unsigned j) const { return m_partsPerLevel[j]; }

 private:
  // Named after the part's own element and the copy, so every part keeps
  // its GlobalIds whatever else the stair holds.
  static VkAnsiString guidText(PartKind kind, int copyNumber) {
    // The first copy of a body stair is "IfcStair: 1", that of a flight "IfcStairFlight: 0". The
    // containers use "IfcStair Copy: 2" and up, so a body and its container, both derived from the
    // stair, do not get the same text.
    if (kind == PartKind::kStair) return VkAnsiString::formatted("IfcStair: %d", copyNumber);
    return VkAnsiString::formatted("%s: %d", kClassNames[static_cast<int>(kind)], copyNumber - 1);
  }

  // Only stairs and flights take the type text; landings and stringers are written with fixed
  // literals. The null result for kOther makes copyPart go on to the next level.
  VkDAIObjectId create(PartKind kind, const VkIfcInstance& part, const VkHvElement& source,
                       const VkDAI::CompressedGUID& guid, const VkDAIObjectId& placement,
                       const VkDAIObjectId& shape, const VkAnsiString& typeText) {
    const VkDAIObjectId history = getOwnerHistory();
    switch (kind) {
      case PartKind::kStair:
        return createIfcStair(&m_model, nullptr, guid, history, placement, shape, typeText);
      case PartKind::kFlight: {
        const FlightFigures f = readFlightFigures(part);
        return createIfcStairFlight(&m_model, &source, guid, history, placement, shape, orNull(f.risers),
                                    orNull(f.treads), orNull(f.riserHeight), orNull(f.treadLength), typeText);
      }
      case PartKind::kLanding:
        return createIfcSlab(&m_model, &source, guid, history, placement, shape, "LANDING");
      case PartKind::kStringer:
        return createIfcMember(&m_model, &source, guid, history, placement, shape, "STRINGER");
      case PartKind::kOther:
        break;
    }
    return VkDAIObjectId();
  }

  VkDAI::Model& m_model;
  const VkHvElement& m_stair;
  const VkArray<StoreyCopyLevel>& m_levels;
  ProductCollector& m_collector;
  std::vector<VkArray<VkDAIObjectId>> m_partsPerLevel;
};

}  // namespace

// Callers store the stair's own record in the registry before this call, which then adds one
// record per further storey. Fewer than two offsets mean that the stair stands on its own storey
// only, and nothing is copied.
void createStairCopies(VkDAI::Model& model, const VkHvElement& stair, const StairLevelOffsets& offsets,
                       const VkDAIObjectId& container, const StairParts& parts,
                       const ElementPlacement& placement, ProductCollector& collector) {
  if (offsets.size() < 2 || !openInstance(container)) return;
  const VkArray<StoreyCopyLevel> levels = makeStoreyCopyLevels(model, placement, container, offsets);
  if (levels.isEmpty()) return;
  StairCopier copier(model, stair, levels, collector);
  for (const StairPart& part : parts) copier.copyPart(part);

  const VkIfcInstancePtr own = openInstance(container);
  const VkString name = readTextAttribute(*own, VkIfc::kName);
  const VkAnsiString typeText = readShapeOrPredefinedType(container);
  // A component stair's container was made without a shape; a stair exported whole has its body
  // here.
  const VkDAIObjectId body = getProductRepresentation(container);
  EntityTypeInfo entityType;
  entityType.setFromClassName(&model, "IfcStair", typeText);
  StairRampPartRegistry& registry = getStairRampPartRegistry();
  for (unsigned j = 0; j < levels.size(); ++j) {
    // Index 0 is storey 2, the same number copyPart puts into the names of the parts on that
    // level.
    const int storey = static_cast<int>(j) + 2;
    const VkDAI::CompressedGUID guid = resolveGuidSource(
        makeSubElementGuidSource(&stair, VkAnsiString::formatted("IfcStair Copy: %d", storey)));
    const VkDAIObjectId copy = createIfcStair(&model, &stair, guid, getOwnerHistory(), levels[j].placement,
                                              copyProductDefinitionShape(&model, body), typeText);
    setInstanceName(copy, storeyCopyName(name, storey));
    collector.addProduct(VkHvObjectId(), copy, levels[j].level, nullptr, true, &entityType);
    // Ties the container to the part copies of the same index and to the placement they were hung
    // under.
    registry.add(stair.objectId(),
                 ElementPartsRecord(copy, copier.partsOfLevel(j), levels[j].placement, false));
  }
}

}  // namespace WQ_IFCEXPORT
