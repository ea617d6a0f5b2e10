/*
 * Assembles product definition shapes from a body, extra representations and a bounding box, and
 * also makes shape aspects, copies shapes and reads the view dimension of a representation. The
 * shape builders gather representation ids in a list, body first and box last, and turn it into a
 * shape at the end, or into a null id when the list is empty. The host path first lets the style
 * filter choose the nodes, then builds the body, and only then the box, which depends on the
 * transform recorded with the body.
 */
#include "representation/product_definition_shapes.h"

#include <strings.h>

#include "dai/vk_dai_enum.h"
#include "dai/vk_dai_instance.h"
#include "geometry/curve_loop_extrusion.h"
#include "geometry/geometry_walk.h"
#include "hv/vk_hv_element.h"
#include "ifc/category_state.h"
#include "ifc/creators_representation.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "kernel/vk_error.h"
#include "materials/host_layer_set_usage.h"
#include "representation/body_representations.h"
#include "representation/bounding_box_representation.h"
#include "representation/shape_representation.h"
#include "representation/styled_items.h"
#include "representation/surface_model_body.h"
#include "run/export_context.h"
#include "selection/graphics_style_filter.h"
#include "selection/material_override.h"

namespace WQ_IFCEXPORT {

namespace {

using namespace VkIfc;

// The solids and meshes of the node that the graphics-style filter keeps,
// each built on its own: built as a whole, a group would lose the solids
// beside its meshes to the face lists and would skip the filter. Empty when
// the node is no group. filtered tells whether the filter decided;
// hasMeshes whether the group holds meshes.
VkArray<PlacedNode> keptNodes(VkDAI::Model* model, const PlacedNode& geometry, bool& filtered,
                              bool& hasMeshes) {
  // Cleared before the early return, because an empty result has two meanings: with filtered false
  // the caller takes the node whole, with filtered true nothing of it is to be exported.
  filtered = hasMeshes = false;
  if (exportContext()->isIfc2x2() || !geometry.node || !geometry.node->isKindOf(VkHvGElement::desc()))
    return {};
  SolidsAndMeshes split = collectSolidsAndMeshes(geometry.cast<VkHvGElement>());
  filtered = true;
  // Taken from the split before the filter runs, so it stays true even when the filter drops the
  // meshes.
  hasMeshes = !split.meshes().isEmpty();
  return filterGeometryByStyleCategory(model, split.solids(), split.meshes());
}

// Lets callers pass on whatever they gathered: an empty list makes no instance and gives a null
// id.
VkDAIObjectId productShapeOf(VkDAI::Model* model, const VkArray<VkDAIObjectId>& representations) {
  if (representations.isEmpty()) return VkDAIObjectId();
  return createIfcProductDefinitionShape(model, VkString(), VkString(), representations);
}

// The number of dimensions of a target view, compared without regard to case: "plan_view" gives 2,
// and a name not listed here, such as NOTDEFINED, gives 0.
int viewDimensionOf(const VkAnsiString& targetView) {
  const char* view = targetView.c_str();
  if (strcasecmp(view, "MODEL_VIEW") == 0) return 3;
  for (const char* drawing :
       {"PLAN_VIEW", "SKETCH_VIEW", "REFLECTED_PLAN_VIEW", "SECTION_VIEW", "ELEVATION_VIEW"})
    if (strcasecmp(view, drawing) == 0) return 2;
  return strcasecmp(view, "GRAPH_VIEW") == 0 ? 1 : 0;
}

}  // namespace

VkDAIObjectId createHostProductDefinitionShape(VkDAI::Model* model, const VkHvElement* element,
                                               const VkHvObjectId&, const PlacedNode& geometry,
                                               BodyExportOptions& options,
                                               const VkArray<VkDAIObjectId>& extraRepresentations,
                                               const ExtrusionDataPtr& extrusionData,
                                               ElementExportRecord& record) {
  bool filtered = false, hasMeshes = false;
  VkArray<PlacedNode> nodes = keptNodes(model, geometry, filtered, hasMeshes);
  if (filtered && nodes.isEmpty()) {
    // Nothing of the body is exported, so neither is a box around it; what
    // the exporter made itself (an axis, a footprint) still belongs to the
    // product.
    record = ElementExportRecord();
    // Done here as on the later path where the body id is null, so that the extrusion data keeps
    // no openings when there is no body.
    if (extrusionData) extrusionData->clearOpenings();
    return productShapeOf(model, extraRepresentations);
  }
  // A group of solids only has extrusion switched on whatever the caller chose. The options are
  // the caller's own object, so the change outlasts this call.
  if (filtered) {
    // Meshes are no prisms: the caller's choice stands for them.
    if (!hasMeshes) options.setTryExtrusion(true);
  } else {
    // An unfiltered export needs a node; a null one is refused here, before any body is built.
    if (!geometry.node) throw VkError_NotThatKindOfClass(nullptr, VkHvGNode::desc());
    nodes.append(geometry);
  }

  // Without an element there is no material override, and the styling step below is skipped too.
  const VkHvObjectId material = element ? getMaterialOverride(*element) : VkHvObjectId();
  record =
      createBodyRepresentation(model, element, material, nodes, options, extrusionData, nullptr, VkString());

  VkArray<VkDAIObjectId> representations;
  // A null id means that no body came out. The shape can still be made from the extra
  // representations and the box.
  if (!record.representationId.isNull()) {
    if (element)
      styleUnstyledItems(model, options.noStyles(), record.representationId,
                         getHostObjectMaterialId(*element));
    representations.append(record.representationId);
  } else if (extrusionData)
    extrusionData->clearOpenings();
  representations.append(extraRepresentations);
  // Must follow the body: the matrix comes from the transform which that call left in the record.
  // The box is taken from the whole geometry node, not from the nodes the filter kept.
  const VkDAIObjectId box =
      createBoundingBoxRepresentation(model, geometry.node, undoBodyMove(record.getTransform()));
  if (!box.isNull()) representations.append(box);
  return productShapeOf(model, representations);
}

VkDAIObjectId createProductDefinitionShapeWithPlacementFlag(
    VkDAI::Model* model, const VkHvElement* element, const VkHvObjectId& category, const PlacedNode& geometry,
    const BodyExportOptions& options, const VkArray<VkDAIObjectId>& extraRepresentations,
    const ExtrusionDataPtr& extrusionData, bool adjustPlacement) {
  // Works on a copy, since the host call may also switch extrusion on; the caller's options keep
  // both settings. The record is local as well, so the caller receives only the shape.
  BodyExportOptions placed(options);
  placed.setAdjustPlacement(adjustPlacement);
  ElementExportRecord record;
  return createHostProductDefinitionShape(model, element, category, geometry, placed, extraRepresentations,
                                          extrusionData, record);
}

VkDAIObjectId createExtrudedProductShape(VkDAI::Model* model, const VkHvElement* element,
                                         const VkHvObjectId& category, const CurveLoopArray& loops,
                                         const VkGeMatrix3d& matrix, const VkGeVector3d& direction,
                                         double depth) {
  const VkDAIObjectId solid =
      buildExtrusionFromCurveLoops(model, VkString(), loops, matrix, direction, depth);
  // Leaves before a representation is made, so a failed extrusion does not produce a body without
  // a solid.
  if (!solid.isValid()) return VkDAIObjectId();
  const VkDAIObjectId body =
      createBodySweptSolidRepresentation(model, element, category, findNamedInstance(L"Body"), {solid});
  return productShapeOf(model, {body});
}

VkDAIObjectId createSurfaceModelProductShapeInto(VkDAI::Model* model, const VkHvElement* element,
                                                 const PlacedNode& geometry, bool withExtra, bool surfaceFlag,
                                                 VkDAIObjectId& bodyCell,
                                                 const VkDAIObjectId& extraRepresentation) {
  // Has to be read before the build, which can fill the cell. It tells a body started by this call
  // from one the caller already had.
  const bool newBody = bodyCell.isNull();
  // The build stands first so that it also runs for an existing body; swapping the operands would
  // skip the geometry. For such a body the result is null although the build succeeded, so a
  // caller passing a filled cell cannot take null as failure.
  if (!buildSurfaceModelBody(model, element, geometry, surfaceFlag, bodyCell) || !newBody)
    return VkDAIObjectId();
  VkArray<VkDAIObjectId> representations{bodyCell};
  if (withExtra && !extraRepresentation.isNull()) representations.append(extraRepresentation);
  // The identity is passed because this path keeps no record of a body move to undo.
  const VkDAIObjectId box = createBoundingBoxRepresentation(model, geometry.node, VkGeMatrix3d());
  if (!box.isNull()) representations.append(box);
  return productShapeOf(model, representations);
}

VkDAIObjectId createSurfaceModelProductShape(VkDAI::Model* model, const VkHvElement* element,
                                             const PlacedNode& geometry, bool withExtra, bool surfaceFlag) {
  // Starts null, so each call builds a body of its own and goes on to make a shape for it.
  VkDAIObjectId body;
  return createSurfaceModelProductShapeInto(model, element, geometry, withExtra, surfaceFlag, body,
                                            VkDAIObjectId());
}

void createBodyShapeAspect(VkDAI::Model* model, const VkHvElement* element, const VkDAIObjectId& partOf,
                           const VkString& representationType, const VkString& name,
                           const std::set<VkDAIObjectId>& items) {
  // A representation must hold an item.
  if (items.empty()) return;
  VkString type;
  // The type depends on the owner: a product representation takes the caller's type, while a
  // representation map takes that of the representation it maps. Any other owner gets no aspect.
  if (isInstanceKindOf(partOf, kIfcProductRepresentation)) {
    type = representationType;
  } else if (isInstanceKindOf(partOf, kIfcRepresentationMap) && !exportContext()->isBeforeIfc4()) {
    // Before IFC4 an aspect can only be part of a product definition shape.
    const VkIfcInstancePtr map(partOf.openObject());
    const VkIfcInstancePtr mapped = openInstance(readIdAttribute(*map, kMappedRepresentation));
    // When the map leads to no representation the type stays empty, and the aspect is made all the
    // same.
    if (mapped) type = readTextAttribute(*mapped, kRepresentationType);
  } else {
    return;
  }
  const VkHvObjectId category = element ? element->getHeaderCategoryId() : VkHvObjectId();
  VkArray<VkDAIObjectId> itemList;
  // The set hands the items over in id order, each one once.
  for (const VkDAIObjectId& item : items) itemList.append(item);
  // Made only after the checks above, so that an owner that cannot carry an aspect does not leave
  // a representation behind.
  const VkDAIObjectId representation =
      makeShapeRepresentation(model, element, category, findNamedInstance(L"Body"), L"Body", type, itemList);
  createIfcShapeAspect(model, {representation}, name, partOf);
}

// Follows the representation to its context and the context to its target view. A null id or an
// instance of the wrong kind throws, whereas a link or value missing further along gives 0, so
// callers must treat 0 as unknown.
int getRepresentationViewDimension(const VkDAIObjectId& representation) {
  if (representation.isNull()) throw VkError(eInvalidObjectId, L"a representation is needed, not a null id");
  VkIfcInstancePtr instance(representation.openObject());
  // A map stands for the representation it maps, so the walk goes on from that one.
  if (instance && instance->isInstanceOf(kIfcRepresentationMap)) {
    instance = openInstance(readIdAttribute(*instance, kMappedRepresentation));
    if (!instance) return 0;
  } else if (!isInstanceKindOf(representation, kIfcRepresentation)) {
    throw VkError(eInvalidArgument, L"the view of something other than a representation was asked for");
  }
  // This matters for the map path, whose mapped instance has not been checked yet; a
  // representation passed directly has already met the same test.
  if (!isInstanceKindOf(instance->id(), kIfcRepresentation)) return 0;
  const VkIfcInstancePtr context(readIdAttribute(*instance, kContextOfItems).openObject());
  // The target view is an attribute of the subcontext, so a representation placed directly in a
  // plain geometric context has no view to read.
  if (!context || !context->isInstanceOf(kIfcGeometricRepresentationSubContext)) return 0;
  VkDAI::Enum targetView;
  if (!context->getAttr(kTargetView).getValue(targetView)) return 0;
  return viewDimensionOf(targetView.getTextValue());
}

// Copies the shape one level deep: shape representations are made anew, but from the same context
// and item ids, so the geometry itself is not duplicated. A later change to an item therefore
// shows in both shapes.
VkDAIObjectId copyProductDefinitionShape(VkDAI::Model* model, const VkDAIObjectId& shape) {
  if (shape.isNull()) return VkDAIObjectId();
  const VkIfcInstancePtr source = openInstance(shape);
  VkArray<VkDAIObjectId> representations;
  for (const VkDAIObjectId& id : readIdListAttribute(*source, VkIfc::kRepresentations)) {
    const VkIfcInstancePtr representation(
        id.openObject().get());  // no IFC instance: VkError_NotThatKindOfClass
    // Anything other than a shape representation is not rebuilt; the copy refers to the same
    // instance as the source, in the same place in the list.
    if (!representation || !representation->isInstanceKindOf(VkIfc::kIfcShapeRepresentation)) {
      representations.append(id);
      continue;
    }
    representations.append(makeShapeRepresentation(
        model, nullptr, VkHvObjectId(), readIdAttribute(*representation, VkIfc::kContextOfItems),
        readTextAttribute(*representation, VkIfc::kRepresentationIdentifier),
        readTextAttribute(*representation, VkIfc::kRepresentationType),
        readIdListAttribute(*representation, VkIfc::kItems)));
  }
  // Created directly rather than through productShapeOf, which would leave the name and
  // description empty and return null for a source without representations.
  return createIfcProductDefinitionShape(model, readTextAttribute(*source, VkIfc::kName),
                                         readTextAttribute(*source, VkIfc::kDescription), representations);
}

}  // namespace WQ_IFCEXPORT
