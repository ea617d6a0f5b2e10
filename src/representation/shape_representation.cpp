/*
 * Creates shape representations, or adds items to one that the caller already holds. The named
 * factories only choose an identifier and a type and forward to one of two functions:
 * makeShapeRepresentation for kinds that are written in one go, makeOrExtendShapeRepresentation
 * for kinds that may be built in passes. Extending changes the instance in place and returns the
 * same id, so references to it stay valid. The items are merged before the type is judged, because
 * the type has to describe the old and new items together.
 */
#include "representation/shape_representation.h"

#include "ifc/creators_representation.h"
#include "ifc/creators_topology.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/rx_value_ids.h"
#include "representation/representation_types.h"
#include "representation/styled_items.h"
#include "run/export_context.h"

namespace WQ_IFCEXPORT {

VkDAIObjectId makeShapeRepresentation(VkDAI::Model* model, const VkHvElement*, const VkHvObjectId&,
                                      const VkDAIObjectId& context, const VkString& identifier,
                                      const VkString& type, const ItemList& items) {
  return createIfcShapeRepresentation(model, context, identifier, type, items);
}

VkDAIObjectId makeOrExtendShapeRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                              const VkHvObjectId& category, const VkDAIObjectId& context,
                                              const VkString& identifier, const VkString& type,
                                              const ItemList& items, const VkDAIObjectId& existing) {
  if (existing.isNull())
    return makeShapeRepresentation(model, element, category, context, identifier, type, items);
  const VkIfcInstancePtr representation(existing.openObject());
  // The attribute is written back as one whole list, so the held items are read first and the new
  // ones appended. Held #1, #2 and added #3 give #1, #2, #3. Repeated ids are not filtered out, so
  // a caller that passes a held item again lists it twice.
  VkArray<VkDAIObjectId> all;
  rxValueToIdArray(representation->getAttr(VkIfc::kItems), all);
  for (const VkDAIObjectId& item : items) all.append(item);
  VkResult result = representation->putAttr(VkIfc::kItems, all);
  if (result != eOk) throw VkError(result, L"a shape representation refuses the items added to it");
  // Items of another kind than the held ones need a type that names them all.
  const VkString heldType = readTextAttribute(*representation, VkIfc::kRepresentationType);
  // The check runs over the merged list, not just the additions. From IFC4 on, a "SweptSolid" of
  // extrusions that receives tessellated items fits neither "SweptSolid", "Tessellation" nor
  // "SolidModel", so it becomes "SurfaceOrSolidModel".
  const VkString fittingType = representationTypeForItems(heldType, type, all);
  // Also the way out when no type of the schema fits the mix, since the held type is then handed
  // back.
  if (fittingType == heldType) return existing;
  result = representation->putAttr(VkIfc::kRepresentationType, fittingType);
  if (result != eOk) throw VkError(result, L"a shape representation refuses the type of its items");
  return existing;
}

VkDAIObjectId createBodySweptSolidRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                                 const VkHvObjectId& category, const VkDAIObjectId& context,
                                                 const ItemList& items, const VkDAIObjectId& existing) {
  return makeOrExtendShapeRepresentation(model, element, category, context, L"Body", L"SweptSolid", items,
                                         existing);
}

// Added to a "SweptSolid" body of plain extrusions, a swept disk turns the type into
// "AdvancedSweptSolid" from IFC4 on, where that rule admits all swept area solids. Before IFC4 the
// rule is narrower and the result is "SolidModel".
VkDAIObjectId createBodyAdvancedSweptSolidRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                                         const VkHvObjectId& category,
                                                         const VkDAIObjectId& context, const ItemList& items,
                                                         const VkDAIObjectId& existing) {
  return makeOrExtendShapeRepresentation(model, element, category, context, L"Body", L"AdvancedSweptSolid",
                                         items, existing);
}

// Added to a body of extrusions from IFC4 on, an advanced B-rep fits only the common solid type,
// so the body becomes "SolidModel".
VkDAIObjectId createBodyAdvancedBrepRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                                   const VkHvObjectId& category, const VkDAIObjectId& context,
                                                   const ItemList& items, const VkDAIObjectId& existing) {
  return makeOrExtendShapeRepresentation(model, element, category, context, L"Body", L"AdvancedBrep", items,
                                         existing);
}

VkDAIObjectId createBodyTessellationRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                                   const VkHvObjectId& category, const VkDAIObjectId& context,
                                                   const ItemList& items, const VkDAIObjectId& existing) {
  return makeOrExtendShapeRepresentation(model, element, category, context, L"Body", L"Tessellation", items,
                                         existing);
}

// There is no existing representation to extend here, so the item list must be complete at the
// call. createSolidRepresentation uses this when its solids all have a volume and its item list
// was empty at the start.
VkDAIObjectId createBodyBrepRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                           const VkHvObjectId& category, const VkDAIObjectId& context,
                                           const ItemList& items) {
  return makeShapeRepresentation(model, element, category, context, L"Body", L"Brep", items);
}

// createSolidRepresentation chooses this over "Brep" when the item list already held items on
// entry: those need not be B-reps, and the type has to cover them as well.
VkDAIObjectId createBodySolidModelRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                                 const VkHvObjectId& category, const VkDAIObjectId& context,
                                                 const ItemList& items) {
  return makeShapeRepresentation(model, element, category, context, L"Body", L"SolidModel", items);
}

// productBodyType in representation_materials.cpp recognises this type and looks through the
// mapped items for the type of the real geometry.
VkDAIObjectId createBodyMappedRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                             const VkHvObjectId& category, const VkDAIObjectId& context,
                                             const ItemList& items) {
  return makeShapeRepresentation(model, element, category, context, L"Body", L"MappedRepresentation", items);
}

// Only the identifier differs from the mapped body; it keeps searches for "Body" from taking the
// axis for the body.
VkDAIObjectId createAxisMappedRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                             const VkHvObjectId& category, const VkDAIObjectId& context,
                                             const ItemList& items) {
  return makeShapeRepresentation(model, element, category, context, L"Axis", L"MappedRepresentation", items);
}

VkDAIObjectId createFootPrintMappedRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                                  const VkHvObjectId& category, const VkDAIObjectId& context,
                                                  const ItemList& items) {
  return makeShapeRepresentation(model, element, category, context, L"FootPrint", L"MappedRepresentation",
                                 items);
}

// The rules in representation_types.cpp do not list "Annotation2D", so itemsFitRepresentationType
// answers false for it.
VkDAIObjectId createAnnotation2DRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                               const VkHvObjectId& category, const VkDAIObjectId& context,
                                               const ItemList& items) {
  return makeShapeRepresentation(model, element, category, context, L"Annotation", L"Annotation2D", items);
}

VkDAIObjectId createSurfaceModelRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                               const VkHvObjectId& category, const VkDAIObjectId& context,
                                               const ItemList& items, bool alternativeIdentifier,
                                               const VkDAIObjectId& existing) {
  const ExportContext& run = *exportContext();
  VkString identifier = L"Body";
  // From IFC4 on the flag has no effect and the identifier stays "Body". Under either alternative
  // name, a search for "Body" such as productBodyType passes the representation over.
  if (alternativeIdentifier && run.isBeforeIfc4())
    identifier = run.isFileVersion5() ? L"Mesh" : L"Facetation";
  // The identifier reaches only a new representation; an existing one keeps its own, whatever the
  // flag says.
  return makeOrExtendShapeRepresentation(model, element, category, context, identifier, L"SurfaceModel",
                                         items, existing);
}

// The identifier comes before the context in this signature, the reverse of
// makeShapeRepresentation, so the two change places in the call.
VkDAIObjectId createGeometricSetRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                               const VkHvObjectId& category, const VkString& identifier,
                                               const VkDAIObjectId& context, const ItemList& items) {
  return makeShapeRepresentation(model, element, category, context, identifier, L"GeometricSet", items);
}

VkDAIObjectId createBoundingBoxShapeRepresentation(VkDAI::Model* model, const VkDAIObjectId& context,
                                                   const VkDAIObjectId& box) {
  // The null element and category do no harm, as makeShapeRepresentation reads neither. The braces
  // wrap the single box into the item list.
  return makeShapeRepresentation(model, nullptr, VkHvObjectId(), context, L"Box", L"BoundingBox", {box});
}

// The B-rep has to exist before the style, which is assigned to its id. It is not placed in a
// representation here: the caller must list the returned id among its items, as addFacetedBreps
// does.
VkDAIObjectId createStyledFacetedBrep(VkDAI::Model* model, bool noStyles, const VkDAIObjectId& closedShell,
                                      const VkHvObjectId& materialId) {
  const VkDAIObjectId brep = createIfcFacetedBrep(model, closedShell);
  assignStyledItem(model, noStyles, brep, materialId);
  return brep;
}

}  // namespace WQ_IFCEXPORT
