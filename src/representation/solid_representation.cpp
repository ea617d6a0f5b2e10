#include "representation/solid_representation.h"

#include <cmath>
#include <exception>
#include <map>
#include <new>
#include <set>
#include <vector>

#include "hv/vk_hv_element.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/category_state.h"
#include "ifc/creators_topology.h"
#include "ifc/transform_stack.h"
#include "ifc/unit_registry.h"
#include "ifctools/vk_ifc_advanced_brep.h"
#include "kernel/vk_error.h"
#include "representation/faceted_face_lists.h"
#include "representation/node_transform_push.h"
#include "representation/shape_representation.h"
#include "representation/styled_items.h"
#include "representation/swept_solid_exporter.h"
#include "representation/tessellated_representation.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "run/fatal_errors.h"

namespace WQ_IFCEXPORT {

namespace {

constexpr double kZeroVolume = 1e-10;

// Where a visited entry's face lists start, and what they are made of.
struct VisitedEntry {
  std::size_t firstFaceList = 0;
  std::int32_t nodeIndex = 0;
  VkHvObjectId material;
};

class SolidRepresentationBuild {
 public:
  SolidRepresentationBuild(VkDAI::Model* model, const VkArray<PlacedNode>& nodes,
                           VkArray<RemainingGeometryEntry>& entries, VkArray<VkDAIObjectId>& items,
                           const VkHvElement* element, const VkHvObjectId& materialOverride,
                           const BodyExportOptions& options, const ElementExportRecord& record)
      : m_model(model),
        m_nodes(nodes),
        m_entries(entries),
        m_items(items),
        m_element(element),
        m_materialOverride(materialOverride),
        m_options(options),
        m_result(copyElementExportRecord(record, items.isEmpty())),
        m_advancedAllowed(exportContext()->isIfc4DesignTransferView()),
        m_tessellate(exportContext()->isIfc4ReferenceView() || exportContext()->isFileVersion8()),
        m_initialItemCount(items.size()),
        m_listedEntryCount(entries.size()) {}

  ElementExportRecord run(const VkDAIObjectId& bodyContext) {
    // Entries appended by the restart are visited too.
    for (std::size_t position = 0; position < m_entries.size(); ++position) visit(m_entries[position]);
    makeRepresentation(bodyContext);
    return m_result;
  }

 private:
  const PlacedNode& nodeAt(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_nodes.size()) throw VkError_InvalidIndex();
    return m_nodes[static_cast<std::size_t>(index)];
  }

  static bool isSolid(const PlacedNode& node) {
    return node.node && node.node->isKindOf(VkHvGeometry::desc());
  }

  // Whether every solid visited so far has a volume; a solid without volume
  // (or whose volume cannot be taken) ends the faceted B-reps. The volumes
  // are taken only when this is asked, in visiting order up to the first
  // solid without one: the tessellated schemas never ask, and measuring
  // each solid's volume there would be work for nothing.
  bool allHaveVolume() {
    for (const std::int32_t index : m_unmeasuredSolids) {
      if (!hasVolume(nodeAt(index))) {
        m_allHaveVolume = false;
        break;
      }
    }
    m_unmeasuredSolids.clear();
    return m_allHaveVolume;
  }

  void noteSolid(std::int32_t index) {
    if (m_allHaveVolume && isSolid(nodeAt(index))) m_unmeasuredSolids.push_back(index);
  }

  static bool hasVolume(const PlacedNode& solid) {
    try {
      double volume = 0.0;
      VkSmartPtr<VkHvGeometry>(solid.node)->computeVolume(volume);
      return std::fabs(volume) > kZeroVolume;
    } catch (const VkError& e) {
      passOnOutOfMemory(e);
      return false;
    }
  }

  void visit(const RemainingGeometryEntry entry) {
    const PlacedNode& node = nodeAt(entry.nodeIndex);
    // A solid is tried as an advanced B-rep while the solids before it all
    // have a volume, whether or not it has one itself.
    const bool advanced = m_advancedAllowed && isSolid(node) && allHaveVolume();
    noteSolid(entry.nodeIndex);
    const VkHvObjectId material = resolveItemMaterialId(node, m_element, m_materialOverride, m_model);
    m_visited.append({m_faceLists.size(), entry.nodeIndex, material});
    addMaterialIdToRecord(m_result, material);

    if (entry.analyzer && allHaveVolume() && addSweptBodyFaces(node, entry.analyzer, material)) return;
    if (advanced && addAdvancedBrep(node, material)) return;
    if (m_tessellate) {
      addItems(createTessellatedBody(m_model, m_element, m_options, node, nullptr), node, material);
      return;
    }
    if ((m_options.coarseGeometry() == 1 || allHaveVolume()) && meshBrepFaces(m_model, m_faceLists, node))
      return;
    addFaceSets(node);
  }

  // Only the faces of a sweep fit here: a solid or face set the sweep could
  // be written as in other schemas would be made for nothing.
  bool addSweptBodyFaces(const PlacedNode& node, const SweptSolidAnalyzerPtr& analyzer,
                         const VkHvObjectId& material) {
    const VkArray<VkDAIObjectId> faces = exportSweptSolidFaces(m_model, analyzer);
    if (faces.isEmpty()) return false;
    m_faceLists.append(faces);
    recordRepresentationItem(m_result, node, material, VkDAIObjectId());
    return true;
  }

  // A failed or throwing conversion leaves the node to the next steps.
  bool addAdvancedBrep(const PlacedNode& node, const VkHvObjectId& material) {
    bool made = false;
    try {
      VkBrBrep brep;
      VkSmartPtr<VkHvGeometry>(node.node)->brep(brep);
      const NodeTransformPush push(node.transform);
      Brep2IfcAdvancedBrepFiller filler(brep, m_model, nullptr);
      filler.setTransformation(TransformStack::product(),
                               getUnitRegistry().getScale(VkHvSpecTypeId::kLength));
      // The origin and the axes exist once per file.
      VkArray<VkDAIObjectId> axes = getAxisDirections3D(true);
      for (const VkDAIObjectId& negative : getAxisDirections3D(false)) axes.append(negative);
      filler.setSharedPrimitives(getGlobalOrigin(), axes);
      VkDAIObjectId id;
      if (filler.convertBrep2IfcAdvancedBrep(id) != eOk) return false;
      m_items.append(id);
      m_advancedMade = made = true;
      assignStyledItem(m_model, m_options.noStyles(), id, material);
      recordRepresentationItem(m_result, node, material, id);
    } catch (const VkError& e) {
      passOnOutOfMemory(e);
    } catch (const std::bad_alloc&) {
      throw;  // the export ends; nothing to fall back on
    } catch (const std::exception&) {
    }
    return made;
  }

  void addItems(const VkArray<VkDAIObjectId>& ids, const PlacedNode& node, const VkHvObjectId& material) {
    for (const VkDAIObjectId& id : ids) {
      m_items.append(id);
      assignStyledItem(m_model, m_options.noStyles(), id, material);
      recordRepresentationItem(m_result, node, material, id);
      m_tessellatedMade = true;
    }
  }

  // A list that cannot be a closed shell turns the whole element into one
  // surface model. A group's solids and meshes are each listed on their own.
  void addFaceSets(const PlacedNode& node) {
    for (const PlacedNode& part : faceSetParts(node)) {
      for (const FaceList& faces : createFaceSets(m_model, part)) {
        if (faces.isEmpty()) continue;
        if (allHaveVolume() && !isClosedShell(part, faces)) restartAsSurfaceModel();
        m_faceLists.append(faces);
      }
    }
  }

  // The list of a mesh is a closed shell when the mesh is closed; a solid's
  // when it encloses a volume.
  static bool isClosedShell(const PlacedNode& part, const FaceList& faces) {
    if (faces.size() < 4) return false;
    if (part.node->isKindOf(VkHvGPolyMesh::desc())) return isPolyMeshClosed(part.castToPolyMesh().node.get());
    return hasVolume(part);
  }

  // The builder's items are dropped and every node not listed yet is
  // written too, so that the element becomes one surface model.
  void restartAsSurfaceModel() {
    m_allHaveVolume = false;
    m_unmeasuredSolids.clear();
    if (m_listedEntryCount == m_nodes.size()) return;
    VkArray<VkDAIObjectId> kept;
    for (std::size_t i = m_initialItemCount; i < m_items.size(); ++i) kept.append(m_items[i]);
    m_items = kept;
    m_initialItemCount = 0;
    std::set<std::int32_t> listed;
    for (std::size_t i = 0; i < m_listedEntryCount; ++i) listed.insert(m_entries[i].nodeIndex);
    for (std::size_t index = 0; index < m_nodes.size(); ++index) {
      const auto nodeIndex = static_cast<std::int32_t>(index);
      if (!listed.count(nodeIndex)) m_entries.append({nodeIndex, nullptr});
    }
  }

  // The visited entry whose range holds the face list.
  const VisitedEntry& ownerOf(std::size_t faceList) const {
    std::size_t owner = 0;
    for (std::size_t i = 0; i < m_visited.size(); ++i)
      if (m_visited[i].firstFaceList <= faceList) owner = i;
    return m_visited[owner];
  }

  void addFacetedBreps() {
    for (std::size_t i = 0; i < m_faceLists.size(); ++i) {
      const VisitedEntry& owner = ownerOf(i);
      const VkDAIObjectId shell = createIfcClosedShell(m_model, m_faceLists[i]);
      const VkDAIObjectId brep =
          createStyledFacetedBrep(m_model, m_options.noStyles(), shell, owner.material);
      if (brep.isNull()) continue;
      m_items.append(brep);
      recordRepresentationItem(m_result, nodeAt(owner.nodeIndex), owner.material, brep);
    }
  }

  // One face-based surface model per material, the smaller id first.
  void addSurfaceModels() {
    std::map<VkHvObjectId, VkArray<VkDAIObjectId>> setsByMaterial;
    for (std::size_t i = 0; i < m_faceLists.size(); ++i)
      setsByMaterial[ownerOf(i).material].append(createIfcConnectedFaceSet(m_model, m_faceLists[i]));
    for (const auto& [material, sets] : setsByMaterial) {
      const VkDAIObjectId surfaceModel = createIfcFaceBasedSurfaceModel(m_model, sets);
      assignStyledItem(m_model, m_options.noStyles(), surfaceModel, material);
      m_items.append(surfaceModel);
    }
  }

  void makeRepresentation(const VkDAIObjectId& context) {
    const VkHvObjectId category = m_element ? m_element->getHeaderCategoryId() : VkHvObjectId();
    if (m_tessellatedMade || m_advancedMade) {
      if (m_items.isEmpty()) return;
      m_result.representationId =
          m_tessellatedMade
              ? createBodyTessellationRepresentation(m_model, m_element, category, context, m_items, {})
              : createBodyAdvancedBrepRepresentation(m_model, m_element, category, context, m_items, {});
      m_result.setRepresentationKind(m_tessellatedMade ? kTessellationKind : kAdvancedBrepKind);
      return;
    }
    const bool closedSolids = allHaveVolume();
    if (!m_faceLists.isEmpty()) {
      if (closedSolids)
        addFacetedBreps();
      else
        addSurfaceModels();
    }
    if (m_items.isEmpty()) return;
    if (!closedSolids)
      m_result.representationId =
          createSurfaceModelRepresentation(m_model, m_element, category, context, m_items, false, {});
    else if (m_initialItemCount > 0)
      m_result.representationId =
          createBodySolidModelRepresentation(m_model, m_element, category, context, m_items);
    else
      m_result.representationId =
          createBodyBrepRepresentation(m_model, m_element, category, context, m_items);
    m_result.setRepresentationKind(kBrepKind);
  }

  VkDAI::Model* m_model;
  const VkArray<PlacedNode>& m_nodes;
  VkArray<RemainingGeometryEntry>& m_entries;
  VkArray<VkDAIObjectId>& m_items;
  const VkHvElement* m_element;
  VkHvObjectId m_materialOverride;
  const BodyExportOptions& m_options;
  ElementExportRecord m_result;
  const bool m_advancedAllowed;
  const bool m_tessellate;
  std::size_t m_initialItemCount;
  const std::size_t m_listedEntryCount;

  // Known once the solids noted since the last question are measured.
  bool m_allHaveVolume = true;
  std::vector<std::int32_t> m_unmeasuredSolids;
  bool m_tessellatedMade = false;
  bool m_advancedMade = false;
  FaceLists m_faceLists;
  VkArray<VisitedEntry> m_visited;
};

}  // namespace

ElementExportRecord createSolidRepresentation(
    VkDAI::Model* model, const VkArray<PlacedNode>& nodes, VkArray<RemainingGeometryEntry>& entries,
    VkArray<VkDAIObjectId>& items, const VkHvElement* element, const VkHvObjectId& materialOverride,
    const VkDAIObjectId& bodyContext, const BodyExportOptions& options, const ElementExportRecord& record) {
  SolidRepresentationBuild build(model, nodes, entries, items, element, materialOverride, options, record);
  return build.run(bodyContext);
}

}  // namespace WQ_IFCEXPORT
