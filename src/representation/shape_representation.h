#pragma once
// The factories of every IfcShapeRepresentation of the system. Each fixes the
// identifier and type that the IFC views expect for one kind of geometry and
// takes the context and the items (in the order given). The body kinds that
// a body may be built from in several passes add the items to a
// representation the caller already holds instead (existing not null): the
// old items stay first, and the existing representation keeps its
// identifier and context, and its type while the new items are of its kind;
// items of another kind give it a type that describes them all
// (representationTypeForItems). The element and category are the caller's
// and not read. Errors of the instance layer (a context or item of a wrong
// kind, no items) pass through.

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_object_id.h"
#include "kernel/vk_array.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

using ItemList = VkArray<VkDAIObjectId>;

VkDAIObjectId makeShapeRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                      const VkHvObjectId& category, const VkDAIObjectId& context,
                                      const VkString& identifier, const VkString& type,
                                      const ItemList& items);
// An existing representation that opens as no IFC instance throws
// VkError_NotThatKindOfClass.
VkDAIObjectId makeOrExtendShapeRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                              const VkHvObjectId& category, const VkDAIObjectId& context,
                                              const VkString& identifier, const VkString& type,
                                              const ItemList& items, const VkDAIObjectId& existing);

// "Body" "SweptSolid", "AdvancedSweptSolid", "AdvancedBrep", "Tessellation".
VkDAIObjectId createBodySweptSolidRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                                 const VkHvObjectId& category, const VkDAIObjectId& context,
                                                 const ItemList& items,
                                                 const VkDAIObjectId& existing = VkDAIObjectId());
VkDAIObjectId createBodyAdvancedSweptSolidRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                                         const VkHvObjectId& category,
                                                         const VkDAIObjectId& context, const ItemList& items,
                                                         const VkDAIObjectId& existing = VkDAIObjectId());
VkDAIObjectId createBodyAdvancedBrepRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                                   const VkHvObjectId& category, const VkDAIObjectId& context,
                                                   const ItemList& items,
                                                   const VkDAIObjectId& existing = VkDAIObjectId());
VkDAIObjectId createBodyTessellationRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                                   const VkHvObjectId& category, const VkDAIObjectId& context,
                                                   const ItemList& items,
                                                   const VkDAIObjectId& existing = VkDAIObjectId());
// "SurfaceModel" with the identifier "Body"; with alternativeIdentifier in
// the IFC2X2 and IFC2X3 family "Mesh" for FileVersion 5 and "Facetation"
// for the others.
VkDAIObjectId createSurfaceModelRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                               const VkHvObjectId& category, const VkDAIObjectId& context,
                                               const ItemList& items, bool alternativeIdentifier,
                                               const VkDAIObjectId& existing = VkDAIObjectId());
// "Body" "Brep", "SolidModel", "MappedRepresentation"; "Axis" and
// "FootPrint" "MappedRepresentation"; "Annotation" "Annotation2D".
VkDAIObjectId createBodyBrepRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                           const VkHvObjectId& category, const VkDAIObjectId& context,
                                           const ItemList& items);
VkDAIObjectId createBodySolidModelRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                                 const VkHvObjectId& category, const VkDAIObjectId& context,
                                                 const ItemList& items);
VkDAIObjectId createBodyMappedRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                             const VkHvObjectId& category, const VkDAIObjectId& context,
                                             const ItemList& items);
VkDAIObjectId createAxisMappedRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                             const VkHvObjectId& category, const VkDAIObjectId& context,
                                             const ItemList& items);
VkDAIObjectId createFootPrintMappedRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                                  const VkHvObjectId& category, const VkDAIObjectId& context,
                                                  const ItemList& items);
VkDAIObjectId createAnnotation2DRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                               const VkHvObjectId& category, const VkDAIObjectId& context,
                                               const ItemList& items);
// The caller's identifier, "GeometricSet".
VkDAIObjectId createGeometricSetRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                               const VkHvObjectId& category, const VkString& identifier,
                                               const VkDAIObjectId& context, const ItemList& items);
// "Box" "BoundingBox" of the one IfcBoundingBox.
VkDAIObjectId createBoundingBoxShapeRepresentation(VkDAI::Model* model, const VkDAIObjectId& context,
                                                   const VkDAIObjectId& box);

// An IfcFacetedBrep of the closed shell, given the material's surface style
// unless noStyles (see assignStyledItem).
VkDAIObjectId createStyledFacetedBrep(VkDAI::Model* model, bool noStyles, const VkDAIObjectId& closedShell,
                                      const VkHvObjectId& materialId);

}  // namespace WQ_IFCEXPORT
