/*
 * Turns geometry that places symbols into mapped IFC items by walking it depth first. At each
 * level SymbolBodyBuild makes a body from the geometry's own solids and meshes, then visits the
 * instances; an instance's symbol goes through the same two steps before the instance is mapped.
 * Finished symbols go into a cache in the export state, which later instances read instead of
 * opening the geometry again. Material ids and styled items travel upward beside the
 * representation ids, so the outermost record also names those of nested and cached bodies.
 */
#include "representation/symbol_representation_maps.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "geometry/geometry_walk.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/category_state.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_representation.h"
#include "ifc/snapped_geometry.h"
#include "ifc/unit_registry.h"
#include "representation/body_representations.h"
#include "representation/shape_representation.h"
#include "run/export_state.h"
#include "selection/graphics_style_filter.h"

namespace WQ_IFCEXPORT {

namespace {

// Axis lengths closer than this are one uniform scale; shorter axes flatten
// the symbol.
constexpr double kScaleTolerance = 1e-9;

// What one symbol's body made: its map (null when the symbol shows nothing)
// and what its bodies recorded, which every type placing the symbol reports
// as its own.
struct SymbolBody {
  VkDAIObjectId map;
  std::set<VkHvObjectId> materialIds;
  std::set<StyledItemEntry> styledItems;

  // Merging sets keeps one entry for an id that comes in by several instances of the same symbol.
  void takeRecorded(const SymbolBody& other) {
    materialIds.insert(other.materialIds.begin(), other.materialIds.end());
    styledItems.insert(other.styledItems.begin(), other.styledItems.end());
  }
  void takeRecorded(const ElementExportRecord& record) {
    // Held in a local so that begin and end belong to the same set, which two separate calls would
    // not ensure if the getter returns by value.
    const std::set<VkHvObjectId> materials = record.getMaterialIds();
    materialIds.insert(materials.begin(), materials.end());
    styledItems.insert(record.styledItems().begin(), record.styledItems().end());
  }
};

// The run's symbol maps by symbol and body context.
struct SymbolMapCache {
  // A std::map keeps references to its entries valid while others are added, and symbolBody hands
  // out such references.
  std::map<std::pair<VkHvObjectId, VkDAIObjectId>, SymbolBody> bodies;
};

SymbolMapCache& getSymbolMapCache() {
  return exportStateItem<SymbolMapCache>();
}

// Compares the exact class, so a node of a class derived from VkHvGInstance does not count as one.
bool isInstance(const VkHvGNode& node) {
  return node.isA() == VkHvGInstance::desc();
}

// Holds what stays the same through one walk. representation and symbolBody call each other, one
// level of nesting deeper each time, until a symbol is cached or places no instances.
class SymbolBodyBuild {
 public:
  SymbolBodyBuild(VkDAI::Model* model, const VkHvObjectId& category, BodyExportOptions options)
      : m_model(model), m_category(category), m_options(options), m_bodyContext(findNamedInstance(L"Body")) {
    m_options.setAdjustPlacement(false);
  }

  // The body of one symbol's (or the element's) geometry; nesting is how
  // deep that geometry stands in symbols.
  VkDAIObjectId representation(const VkHvElement* element, const VkHvGElementPtr& geometry, int nesting,
                               SymbolBody& recorded) {
    const VkDAIObjectId own = ownBody(element, geometry, recorded);
    ItemList items;
    for (const VkHvGNodePtr& node : listGroupNodes(*geometry)) {
      if (!isInstance(*node)) continue;
      const auto& instance = static_cast<const VkHvGInstance&>(*node);
      const SymbolBody& symbol = symbolBody(instance, nesting + 1);
      // Taken for a cached symbol too, since a cache hit builds nothing that would record these
      // ids again.
      recorded.takeRecorded(symbol);
      if (symbol.map.isNull()) continue;
      const VkDAIObjectId target =
          createInstanceTransformOperator(m_model, instance.getInstanceInfo()->getTrf());
      // A transform that flattens an axis gives a null target, and only that instance is left out.
      if (target.isValid()) items.append(createIfcMappedItem(m_model, symbol.map, target));
    }
    // Reached also when every instance was skipped. own may be null here, which symbolBody takes
    // as a symbol that shows nothing.
    if (items.isEmpty()) return own;
    // Own geometry beside two shown instances gives three items, with the map of the own body in
    // front.
    if (own.isValid()) items.insertAt(0, createMappedItemIdentity(m_model, mapAtOrigin(own)));
    return createBodyMappedRepresentation(m_model, element, m_category, m_bodyContext, items);
  }

 private:
  VkDAIObjectId ownBody(const VkHvElement* element, const VkHvGElementPtr& geometry, SymbolBody& recorded) {
    // The identity leaves the geometry in its own coordinates. The instance's transform enters
    // through the mapping target alone; applied here as well, it would place the symbol twice.
    SolidsAndMeshes own = collectOwnSolidsAndMeshes({geometry, VkGeMatrix3d()});
    if (own.solidCount() + own.meshCount() == 0) return VkDAIObjectId();
    const VkArray<PlacedNode> kept = filterGeometryByStyleCategory(m_model, own.solids(), own.meshes());
    if (kept.isEmpty()) return VkDAIObjectId();
    const ElementExportRecord body = createBodyRepresentation(m_model, element, VkHvObjectId(), kept,
                                                              m_options, nullptr, nullptr, VkString());
    recorded.takeRecorded(body);
    return body.getRepresentationId();
  }

  VkDAIObjectId mapAtOrigin(const VkDAIObjectId& representation) {
    return createIfcRepresentationMap(m_model, createOriginPlacement3D(m_model), representation);
  }

  // Made on the symbol's first instance in the run, then shared.
  const SymbolBody& symbolBody(const VkHvGInstance& instance, int nesting) {
    const VkHvObjectId symbolId = instance.getInstanceInfo()->getSymbolId();
    auto& bodies = getSymbolMapCache().bodies;
    const auto key = std::make_pair(symbolId, m_bodyContext);
    if (const auto found = bodies.find(key); found != bodies.end()) return found->second;
    // Kept out of the cache until complete. A symbol nested in itself therefore never finds a
    // half-made entry, but reaches openInstanceGeometry again with a higher nesting.
    SymbolBody made;
    if (const VkHvGElementPtr geometry = openInstanceGeometry(instance, nesting)) {
      const auto symbol = symbolId.openAs<VkHvElement>();
      // The symbol is passed as the element, so the fallback material of the shared body does not
      // depend on which element placed it first.
      const VkDAIObjectId body = representation(symbol.get(), geometry, nesting, made);
      if (body.isValid()) made.map = mapAtOrigin(body);
    }
    // A symbol that shows nothing is stored as well, with a null map, so its later instances do
    // not open it again.
    return bodies.emplace(key, std::move(made)).first->second;
  }

  VkDAI::Model* m_model;
  VkHvObjectId m_category;
  BodyExportOptions m_options;
  VkDAIObjectId m_bodyContext;
};

// A null id leaves the axis out of the operator, and IFC then takes the default axis.
VkDAIObjectId directionOrDefault(VkDAI::Model* model, const VkGeVector3d& axis, bool defaultFrame) {
  return defaultFrame ? VkDAIObjectId() : getOrCreateDirection3D(model, axis);
}

}  // namespace

bool placesSymbolInstances(const VkHvGElementPtr& geometry) {
  if (!geometry) return false;
  // Looks at this group's nodes alone, without opening any symbol, and stops at the first
  // instance.
  for (const VkHvGNodePtr& node : listGroupNodes(*geometry))
    if (isInstance(*node)) return true;
  return false;
}

ElementExportRecord createSymbolInstanceBody(VkDAI::Model* model, const VkHvElement* element,
                                             const VkHvObjectId& category, const VkHvGElementPtr& geometry,
                                             BodyExportOptions options) {
  SymbolBody recorded;
  ElementExportRecord record;
  record.representationId =
      SymbolBodyBuild(model, category, options).representation(element, geometry, 0, recorded);
  for (const VkHvObjectId& material : recorded.materialIds) record.addMaterialId(material);
  record.styledItems() = std::move(recorded.styledItems);
  return record;
}

VkDAIObjectId createInstanceTransformOperator(VkDAI::Model* model, const VkGeMatrix3d& transform) {
  if (transform == VkGeMatrix3d()) return getIdentityTransformOperator(*model);
  VkGePoint3d origin;
  VkGeVector3d axes[3];
  transform.getCoordSystem(origin, axes[0], axes[1], axes[2]);
  double scales[3];
  for (int i = 0; i < 3; ++i) {
    // The length of an axis is its scale and the sign stays in the direction: an axis (-2, 0, 0)
    // gives scale 2 and direction (-1, 0, 0), so a mirrored symbol still has positive scales.
    scales[i] = axes[i].length();
    // Tested before the division below, which would otherwise divide by a length at or near zero.
    if (scales[i] < kScaleTolerance) return VkDAIObjectId();
    axes[i] = axes[i] / scales[i];
  }
  const VkGeTol& tol = VkGeContext::gTol;
  // One flag for all three axes: they are written together or left out together, even when just
  // one of them differs from its default.
  const bool defaultFrame = axes[0].isEqualTo(VkGeVector3d::kXAxis, tol) &&
                            axes[1].isEqualTo(VkGeVector3d::kYAxis, tol) &&
                            axes[2].isEqualTo(VkGeVector3d::kZAxis, tol);
  const VkDAIObjectId axis1 = directionOrDefault(model, axes[0], defaultFrame);
  const VkDAIObjectId axis2 = directionOrDefault(model, axes[1], defaultFrame);
  const VkDAIObjectId axis3 = directionOrDefault(model, axes[2], defaultFrame);
  // Converts the origin in place, so it must come before the point is made. The scales are plain
  // ratios and need no conversion.
  getUnitRegistry().scalePoint(VkHvSpecTypeId::kLength, origin.x, origin.y, origin.z);
  const VkDAIObjectId localOrigin = getOrCreatePoint3D(model, origin);
  // Axes of lengths 2, 2, 2 give the uniform operator with scale 2. Lengths 2, 2, 3 differ by 1
  // from the first and give the non-uniform one with scales 2, 2 and 3.
  if (std::fabs(scales[1] - scales[0]) < kScaleTolerance &&
      std::fabs(scales[2] - scales[0]) < kScaleTolerance)
    return createIfcCartesianTransformationOperator3D(model, axis1, axis2, localOrigin, scales[0], axis3);
  return createIfcCartesianTransformationOperator3DnonUniform(model, axis1, axis2, localOrigin, scales[0],
                                                              axis3, scales[1], scales[2]);
}

}  // namespace WQ_IFCEXPORT
