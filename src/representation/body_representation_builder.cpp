/*
 * Builds an element's body representation, trying the most compact form first: extrusions, then
 * swept solids, then a fallback chain for what remains. The entry functions at the end reduce
 * their input to one list of placed nodes and hand it to a BodyBuild, which is used for a single
 * run. Node indices travel through its lists: a node without an extrusion moves to the sweep
 * candidates, and one without a sweep to the rest. If the rest stays empty, the items made become
 * the body; otherwise the fallback writes it, keeping those items only when mixing is allowed.
 */
#include <algorithm>
#include <optional>

#include "dai/vk_dai_instance.h"
#include "ge/vk_ge_ellip_arc3d.h"
#include "geometry/brep_extrusion.h"
#include "geometry/curve_loop_extrusion.h"
#include "geometry/geometry_extents.h"
#include "geometry/geometry_walk.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_gcurve.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/category_state.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/unit_registry.h"
#include "kernel/vk_rx_object_impl.h"
#include "placement/transform_scope.h"
#include "representation/body_representations.h"
#include "representation/extrusion_measurements.h"
#include "representation/node_transform_push.h"
#include "representation/shape_representation.h"
#include "representation/solid_representation.h"
#include "representation/styled_items.h"
#include "representation/swept_solid_exporter.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "run/fatal_errors.h"
#include "selection/graphics_style_filter.h"

namespace WQ_IFCEXPORT {

namespace {

// Compares the class itself, so an object of a derived class does not match; a null node matches
// nothing.
bool isExactly(const VkSmartPtr<VkHvGNode>& node, const VkRxClass* cls) {
  return node && node->isA() == cls;
}

// The choices of one build, fixed at its start.
struct BuildDecisions {
  // The order matters, as later choices are computed from earlier ones. A coarse run before IFC4
  // has schemaSweeps false, trySweeps true and analyzeOnly true: sweeps are looked for but left to
  // the fallback chain. An ordinary IFC4 run has schemaSweeps true, so its sweeps are written here
  // even when it is coarse.
  BuildDecisions(const BodyExportOptions& options, const VkArray<PlacedNode>& nodes, bool hasExtrusionData) {
    const ExportContext& run = *exportContext();
    tryExtrusion = options.tryExtrusion();
    mixing = tryExtrusion && run.isSolidModel();
    coarse = options.coarseGeometry() == 1 || run.getLevelOfDetail() < 5;
    schemaSweeps = !run.isBeforeIfc4() && !run.isIfc4ReferenceView() && !run.isFileVersion8();
    trySweeps = schemaSweeps || coarse;
    analyzeOnly = trySweeps && coarse && !schemaSweeps;
    // This would also be true for an empty list; createBodyRepresentation returns before that can
    // happen.
    allFaces = std::all_of(nodes.begin(), nodes.end(),
                           [](const PlacedNode& node) { return isExactly(node.node, VkHvGFace::desc()); });
    useExtrusionPlacement = options.adjustPlacement() && !analyzeOnly && hasExtrusionData;
  }

  // The one choice that changes during the build: it is cleared when extrusions are given up, and
  // the later steps test it again.
  bool tryExtrusion;
  bool mixing;  // extrusion, sweep and fallback items may share one body
  bool coarse;
  bool schemaSweeps;
  bool trySweeps;
  bool analyzeOnly;  // sweeps are analysed here but written by the fallback chain
  bool allFaces;
  bool useExtrusionPlacement;
};

// The swept-solid analysis takes the plane of a circular or elliptical path as a hint.
std::optional<VkGeVector3d> pathPlaneNormal(const VkSmartPtr<VkRxObject>& pathCurve) {
  if (!pathCurve) return std::nullopt;
  if (pathCurve->isKindOf(VkHvGArc::desc()))
    return static_cast<const VkHvGArc*>(pathCurve.get())->getNormal();
  if (pathCurve->isKindOf(VkHvGEllipse::desc())) {
    const VkGeCurve3d* curve = static_cast<const VkHvGEllipse*>(pathCurve.get())->geCurve();
    // The cast is valid only for an elliptical arc, so another kind of curve behind the ellipse
    // gives no hint.
    if (curve && curve->isKindOf(VkGe::kEllipArc3d))
      return static_cast<const VkGeEllipArc3d*>(curve)->normal();
  }
  return std::nullopt;
}

class BodyBuild {
 public:
  // Several members are references to the arguments, which must outlive the build. The options and
  // the name are the by-value parameters of createBodyRepresentation, alive until run() has
  // returned.
  BodyBuild(VkDAI::Model* model, const VkHvElement* element, const VkHvObjectId& materialOverride,
            const VkArray<PlacedNode>& nodes, const BodyExportOptions& options,
            const ExtrusionDataPtr& extrusionData, const VkSmartPtr<VkRxObject>& pathCurve, VkString& name)
      : m_model(model),
        m_element(element),
        m_materialOverride(materialOverride),
        m_nodes(nodes),
        m_options(options),
        m_extrusionData(extrusionData),
        m_pathCurve(pathCurve),
        m_name(name),
        m_decisions(options, nodes, extrusionData != nullptr),
        m_bodyContext(findNamedInstance(L"Body")) {}

  // The steps depend on each other: the placement needs the box, the sweep analysis needs the
  // nodes the extrusion steps passed on, and isComplete needs the results of both.
  ElementExportRecord run() {
    measureBox();
    std::optional<TransformScope> scope(std::in_place);
    if (m_decisions.useExtrusionPlacement)
      m_record.setTransform(scope->pushExtrusionBoxPlacement(m_model, m_box, m_extrusionData, m_offset));
    if (m_decisions.tryExtrusion) {
      searchExtrusions();
      buildExtrusions();
    }
    if (m_decisions.trySweeps) analyzeSweeps();
    // Items are styled only if they will stay in the body. Without mixing, an incomplete build
    // drops them in buildRest, and styling them would leave styles for unused items.
    if (isComplete() || m_decisions.mixing) styleItems();
    if (isComplete()) {
      makeCompleteRepresentation();
      scope->updateExtrusionPlacement(m_model, m_box, m_extrusionData, m_record.getTransform().getCsOrigin(),
                                      m_offset);
      return m_record;
    }
    // Ends the first placement before buildRest opens its own, so that the two do not nest.
    scope.reset();
    return buildRest();
  }

 private:
  // The extents of the geometry, else the element's box.
  void measureBox() {
    try {
      m_box = getGeometryItemsExtents(m_nodes);
    } catch (const VkError& e) {
      passOnOutOfMemory(e);
      // A failed measurement is not fatal: the invalid box makes the next test turn to the
      // element's own box. Without an element the box stays invalid.
      m_box = VkGeExtents3d::kInvalid;
    }
    if (!m_box.isValidExtents() && m_element) m_box = m_element->getBBox();
  }

  ExtrusionSearchOptions searchOptions() const {
    const IFCExtrusionCreationData* data = m_extrusionData.get();
    const VkGeVector3d preferred =
        data && data->hasPreferredDirection() ? data->getPreferredDirection() : VkGeVector3d();
    // Without an extrusion record the search gets 0 for the axes and a default vector. The last
    // argument is the export length of one internal unit.
    return ExtrusionSearchOptions(data ? data->getPossibleExtrusionAxes() : 0, preferred,
                                  getUnitRegistry().scaleByUnit(VkHvSpecTypeId::kLength, 1.0));
  }

  // Sorts the nodes into extrusions, sweep candidates and rest. Without mixing, one node that has
  // no extrusion ends the search for all of them, because the body must then be of one form.
  void searchExtrusions() {
    const ExtrusionSearchOptions options = searchOptions();
    VkArray<VkHvFacePtr> faces;
    if (m_decisions.allFaces) {
      for (const PlacedNode& node : m_nodes) {
        const VkSmartPtr<VkHvGFace> face(node.node);
        faces.append(VkRxObjectImpl<VkHvFace>::createObject(face->brFace(), face->getRenderStyleId()));
      }
    }
    // Faces are searched together as one shell, so a single pass is made and index 0 stands for
    // the whole list.
    const std::size_t count = m_decisions.allFaces ? 1 : m_nodes.size();
    for (std::size_t i = 0; i < count; ++i) {
      const auto index = static_cast<std::int32_t>(i);
      VkArray<ExtrusionProfileData> found;
      // The test is repeated for each node: once the flag is cleared below, later nodes skip the
      // search and go straight to the sweep candidates.
      if (m_decisions.tryExtrusion)
        found = m_decisions.allFaces ? findExtrusionInFaces(options, faces)
                                     : findExtrusionInBrep(options, m_nodes[i]);
      if (!found.isEmpty()) {
        m_profilesPerNode.append(found);
        m_extrusionNodes.append(index);
      } else if (m_decisions.trySweeps) {
        // With mixing the flag stays set, so the extrusions found so far are kept beside the
        // sweeps.
        if (!m_decisions.mixing) m_decisions.tryExtrusion = false;
        m_sweepCandidates.append(index);
      } else if (m_decisions.mixing) {
        m_rest.append({index, nullptr});
      } else {
        m_decisions.tryExtrusion = false;
        return;
      }
    }
  }

  void buildExtrusions() {
    if (!m_decisions.tryExtrusion) {
      // Extrusions were given up after some had been found: those nodes are
      // left to the sweep analysis like the others, so none is lost.
      if (m_decisions.trySweeps) {
        // The given-up nodes go in front. If node 0 had an extrusion and node 1 had none, the
        // candidates were 1 and 2 and now become 0, 1, 2.
        VkArray<std::int32_t> candidates = m_extrusionNodes;
        candidates.append(m_sweepCandidates);
        m_sweepCandidates = candidates;
      }
      m_extrusionNodes.clear();
      m_profilesPerNode.clear();
      return;
    }
    // The flag is tested in each round because extrusionFailed can clear it, which makes the
    // remaining extrusions pointless.
    for (std::size_t k = 0; k < m_profilesPerNode.size() && m_decisions.tryExtrusion; ++k)
      buildExtrusion(m_extrusionNodes[k], m_profilesPerNode[k].first());
  }

  void buildExtrusion(std::int32_t index, const ExtrusionProfileData& first) {
    const PlacedNode& node = m_nodes[static_cast<std::size_t>(index)];
    // This id goes to recordRepresentationItem; addItem pairs the item with getLastMaterialId()
    // instead.
    const VkHvObjectId material = resolveItemMaterialId(node, m_element, m_materialOverride, m_model);
    VkDAIObjectId item;
    // A profile of negative kind is not built, so the item stays invalid and the node takes the
    // failure path below.
    if (first.getKind() >= 0) {
      // The node's transform applies only inside these braces, while the item is being built.
      const NodeTransformPush push(node.transform);
      item = buildCompositeExtrusion(m_model, m_element, first, m_name);
    }
    if (!item.isValid()) {
      extrusionFailed(index);
      return;
    }
    addItem(item, nullptr);
    // Measurements are recorded only once the item exists, so a failed extrusion leaves none
    // behind.
    if (m_extrusionData) recordExtrusionMeasurements(*m_extrusionData, first);
    m_madeSweptSolid = true;
    recordRepresentationItem(m_record, node, material, item);
  }

  // Passes the node to the next form still open: sweep, then rest. With neither, extrusions are
  // given up and the fallback takes the whole element.
  void extrusionFailed(std::int32_t index) {
    if (m_decisions.trySweeps)
      m_sweepCandidates.append(index);
    else if (m_decisions.mixing)
      m_rest.append({index, nullptr});
    else
      m_decisions.tryExtrusion = false;
  }

  // The item with the run's last material; its swept area is collected under
  // that material when profiles are asked for.
  void addItem(const VkDAIObjectId& item, const SweptSolidAnalyzerPtr& analyzer) {
    // The two lists grow together and must stay the same length, as styleItems reads them by one
    // index.
    m_items.append(item);
    m_itemMaterials.append(getLastMaterialId());
    if (!m_options.collectsMaterialProfiles()) return;
    const VkIfcInstancePtr instance = openInstance(item);
    if (instance)
      m_collectedProfiles.addProfile(getLastMaterialId(), readIdAttribute(*instance, VkIfc::kSweptArea));
    // Extrusions pass no analyzer and leave the path alone; with several sweeps the last path is
    // the one kept.
    if (analyzer) m_collectedProfiles.setSweepPath(analyzer->getPathCurve());
  }

  void analyzeSweeps() {
    const std::optional<VkGeVector3d> hint = pathPlaneNormal(m_pathCurve);
    for (const std::int32_t index : m_sweepCandidates) {
      const PlacedNode& node = m_nodes[static_cast<std::size_t>(index)];
      // Only a node of exactly this class is analysed; faces and others go to the rest with no
      // analyzer.
      if (!isExactly(node.node, VkHvGeometry::desc())) {
        m_rest.append({index, nullptr});
        continue;
      }
      SweptSolidAnalyzerPtr analyzer =
          tryAnalyzeSweptSolid(m_model, VkHvGeometryPtr(node.node), hint ? &*hint : nullptr, m_pathCurve);
      if (analyzer && !m_decisions.analyzeOnly) {
        if (exportSweep(node, analyzer)) continue;
        // A sweep that was recognised but could not be written loses its analyzer, so the fallback
        // receives the node as ordinary geometry.
        analyzer.reset();
      }
      // An analyzer gets this far only when sweeps are merely analysed; buildRest then does not
      // move the placement again.
      m_anyAnalyzer = m_anyAnalyzer || analyzer != nullptr;
      m_rest.append({index, analyzer});
    }
  }

  // The sweep's item, with its material resolved and recorded like an
  // extrusion's so that the element's material association sees it.
  bool exportSweep(const PlacedNode& node, const SweptSolidAnalyzerPtr& analyzer) {
    const VkHvObjectId material = resolveItemMaterialId(node, m_element, m_materialOverride, m_model);
    const SweptSolidExporterPtr exporter = exportSweptSolid(m_model, m_element, analyzer, node);
    const VkDAIObjectId item = exporter ? exporter->getResultId() : VkDAIObjectId();
    // Nothing has been added or recorded yet, so the caller can still put the node into the rest.
    if (item.isNull()) return false;
    addItem(item, analyzer);
    m_lastSweepKind = exporter->getResultKind();
    if (m_lastSweepKind == SweptSolidExporter::kExtrusion)
      m_madeSweptSolid = true;
    else if (m_lastSweepKind == SweptSolidExporter::kAdvancedSweptSolid)
      m_madeAdvancedSweep = true;
    recordRepresentationItem(m_record, node, material, item);
    return true;
  }

  // An empty rest is not enough: a search given up at its first node also leaves it empty, with
  // nothing made. At least one item must have come from an extrusion or a sweep.
  bool isComplete() const {
    return m_rest.isEmpty() && (m_decisions.tryExtrusion || m_decisions.trySweeps) &&
           (m_madeSweptSolid || m_madeAdvancedSweep || m_lastSweepKind != 0);
  }

  void styleItems() {
    for (std::size_t i = 0; i < m_items.size(); ++i)
      assignStyledItem(m_model, m_options.noStyles(), m_items[i], m_itemMaterials[i]);
  }

  void makeCompleteRepresentation() {
    const VkHvObjectId category = m_element ? m_element->getHeaderCategoryId() : VkHvObjectId();
    const VkDAIObjectId existing = m_record.representationId;
    // Each of the first two kinds requires that the other was not made. For other combinations the
    // last sweep decides: a tessellation names the body so, and anything else, such as an
    // extrusion beside an advanced sweep, becomes a solid model.
    if (m_madeSweptSolid && !m_madeAdvancedSweep) {
      m_record.representationId =
          createBodySweptSolidRepresentation(m_model, m_element, category, m_bodyContext, m_items, existing);
      m_record.setRepresentationKind(kSweptSolidKind);
      // The collected profiles are attached only to a pure swept-solid body.
      m_record.setSubRecord(m_collectedProfiles);
    } else if (m_madeAdvancedSweep && !m_madeSweptSolid) {
      m_record.representationId = createBodyAdvancedSweptSolidRepresentation(
          m_model, m_element, category, m_bodyContext, m_items, existing);
      m_record.setRepresentationKind(kAdvancedSweptSolidKind);
    } else if (m_lastSweepKind == SweptSolidExporter::kTessellation) {
      m_record.representationId = createBodyTessellationRepresentation(m_model, m_element, category,
                                                                       m_bodyContext, m_items, existing);
      m_record.setRepresentationKind(kTessellationKind);
    } else {
      m_record.representationId =
          createBodySolidModelRepresentation(m_model, m_element, category, m_bodyContext, m_items);
      m_record.setRepresentationKind(kSolidModelOfSweepsKind);
    }
  }

  // Whatever is no extrusion or sweep goes to the fallback chain; without
  // mixing the whole element does.
  ElementExportRecord buildRest() {
    // The items built so far are dropped, as the fallback builds every node again and would
    // duplicate them. The openings in the extrusion record go with them.
    if (!m_decisions.mixing) {
      m_extrusionNodes.clear();
      m_items.clear();
      m_itemMaterials.clear();
      if (m_extrusionData) m_extrusionData->clearOpenings();
    }
    // The rest may name too few nodes here: a face list without an extrusion was queued as index 0
    // alone. With no extrusion to keep, each node gets an entry.
    if (m_extrusionNodes.isEmpty()) rebuildRestOfAllNodes();
    // The fallback chain expects its entries in ascending node order.
    std::stable_sort(m_rest.begin(), m_rest.end(),
                     [](const RemainingGeometryEntry& a, const RemainingGeometryEntry& b) {
                       return a.nodeIndex < b.nodeIndex;
                     });
    TransformScope scope;
    // The body is not moved when an analyzer was kept. Nor is it moved when extrusions remain that
    // were built without the extrusion placement, since old and new items would then lie in
    // different coordinates.
    const bool moveAgain = m_options.adjustPlacement() && !m_anyAnalyzer &&
                           !(!m_extrusionNodes.isEmpty() && !m_decisions.useExtrusionPlacement);
    if (moveAgain)
      m_record.setTransform(scope.pushExtrusionBoxPlacement(m_model, m_box, m_extrusionData, m_offset));
    else if (m_items.isEmpty())
      // Nothing stays that was built under the first placement: the body is
      // built where the element is, and the product must not be moved.
      m_record.setTransform(VkGeMatrix3d());
    const VkGePoint3d origin = m_record.getTransform().getCsOrigin();
    ElementExportRecord result = createSolidRepresentation(
        m_model, m_nodes, m_rest, m_items, m_element, m_materialOverride, m_bodyContext, m_options, m_record);
    scope.updateExtrusionPlacement(m_model, m_box, m_extrusionData, origin, m_offset);
    return result;
  }

  // Lists the nodes in ascending order and carries over an analyzer already found, so that sweep
  // analysis is not lost; other nodes get a null one.
  void rebuildRestOfAllNodes() {
    VkArray<RemainingGeometryEntry> all;
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
      const auto index = static_cast<std::int32_t>(i);
      const auto old = std::find_if(m_rest.begin(), m_rest.end(), [index](const RemainingGeometryEntry& e) {
        return e.nodeIndex == index;
      });
      all.append({index, old != m_rest.end() ? old->analyzer : nullptr});
    }
    m_rest = all;
  }

  VkDAI::Model* m_model;
  const VkHvElement* m_element;
  const VkHvObjectId m_materialOverride;
  const VkArray<PlacedNode>& m_nodes;
  const BodyExportOptions& m_options;
  const ExtrusionDataPtr& m_extrusionData;
  const VkSmartPtr<VkRxObject>& m_pathCurve;
  VkString& m_name;
  BuildDecisions m_decisions;
  const VkDAIObjectId m_bodyContext;

  ElementExportRecord m_record;
  VkGeExtents3d m_box = VkGeExtents3d::kInvalid;
  VkGeVector3d m_offset;
  VkArray<VkDAIObjectId> m_items;
  VkArray<VkHvObjectId> m_itemMaterials;
  // Entry k belongs to entry k of m_profilesPerNode, so the two are filled and cleared together.
  VkArray<std::int32_t> m_extrusionNodes;
  VkArray<VkArray<ExtrusionProfileData>> m_profilesPerNode;
  VkArray<std::int32_t> m_sweepCandidates;
  VkArray<RemainingGeometryEntry> m_rest;
  MaterialProfileInfo m_collectedProfiles;
  bool m_madeSweptSolid = false;
  bool m_madeAdvancedSweep = false;
  int m_lastSweepKind = 0;
  bool m_anyAnalyzer = false;
};

}  // namespace

ElementExportRecord createBodyRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                             const VkHvObjectId& materialOverride,
                                             const VkArray<PlacedNode>& nodes, BodyExportOptions options,
                                             const ExtrusionDataPtr& extrusionData,
                                             const VkSmartPtr<VkRxObject>& pathCurve, VkString name) {
  // Without nodes an empty record is returned and no build starts.
  if (nodes.isEmpty()) return ElementExportRecord();
  BodyBuild build(model, element, materialOverride, nodes, options, extrusionData, pathCurve, name);
  return build.run();
}

ElementExportRecord createBodyRepresentationForGeometry(VkDAI::Model* model, const VkHvElement* element,
                                                        const VkHvObjectId& materialOverride,
                                                        const PlacedSolid& geometry,
                                                        BodyExportOptions options,
                                                        const ExtrusionDataPtr& extrusionData) {
  return createBodyRepresentation(model, element, materialOverride, {geometry.asNode()}, options,
                                  extrusionData, nullptr, VkString());
}

ElementExportRecord createBodyRepresentationByStyle(VkDAI::Model* model, const VkHvElement* element,
                                                    const VkHvObjectId& materialOverride,
                                                    const PlacedNode& node, BodyExportOptions options,
                                                    const ExtrusionDataPtr& extrusionData) {
  VkArray<PlacedNode> nodes;
  if (!exportContext()->isIfc2x2() && node.node && node.node->isKindOf(VkHvGElement::desc())) {
    // Solids and meshes each on their own: the group as a whole would lose
    // the solids beside its meshes to the face lists and skip the filter.
    SolidsAndMeshes split = collectSolidsAndMeshes(node.cast<VkHvGElement>());
    nodes = filterGeometryByStyleCategory(model, split.solids(), split.meshes());
  }
  // The node itself is used when it was not split or when the split and filter left nothing, so
  // the build always has a node.
  if (nodes.isEmpty()) nodes.append(node);
  return createBodyRepresentation(model, element, materialOverride, nodes, options, extrusionData, nullptr,
                                  VkString());
}

ElementExportRecord createBodyRepresentationFromSolidsAndMeshes(
    VkDAI::Model* model, const VkHvElement* element, const VkHvObjectId& materialOverride,
    const VkArray<PlacedSolid>& solids, const VkArray<PlacedMesh>& meshes, BodyExportOptions options,
    const ExtrusionDataPtr& extrusionData) {
  VkArray<PlacedNode> nodes;
  // Solids come before meshes, which fixes the node indices used throughout the build. No style
  // filter is applied to these lists here.
  for (const PlacedSolid& solid : solids) nodes.append(solid.cast<VkHvGNode>());
  for (const PlacedMesh& mesh : meshes) nodes.append(mesh.cast<VkHvGNode>());
  return createBodyRepresentation(model, element, materialOverride, nodes, options, extrusionData, nullptr,
                                  VkString());
}

}  // namespace WQ_IFCEXPORT
