/*
 * Creates the entities that carry product geometry: contexts, shape representations, product
 * shapes, aspects, representation maps and mapped items. Ids flow from one creator to the next, so
 * callers work from the context outwards: a context goes into a shape representation, which goes
 * into a product shape or a representation map. A map goes into a mapped item, which can be an
 * item of another shape representation. Field numbers are positions in the argument list passed
 * along with each table.
 */
#include "ifc/creators_representation.h"

#include "dai/vk_dai_values.h"
#include "ifc/creator_table.h"

namespace WQ_IFCEXPORT {
namespace {

using namespace VkIfc;
using namespace creator;

// Shared by the world coordinate system and the mapping origin, so widening the list changes what
// both accept.
constexpr EntityKindList kAxisPlacements = {kIfcAxis2Placement2D, kIfcAxis2Placement3D};

}  // namespace

VkDAIObjectId createIfcGeometricRepresentationContext(VkDAI::Model* model, const VkString& contextIdentifier,
                                                      const VkString& contextType,
                                                      int coordinateSpaceDimension, double precision,
                                                      const VkDAIObjectId& worldCoordinateSystem,
                                                      const VkDAIObjectId& trueNorth) {
  // References stand before plain values, so positions run 4, 5, 2, 3, 0, 1. trueNorth is the only
  // one that may be null.
  static const EntitySpec spec{kIfcGeometricRepresentationContext,
                               {ref(4, kWorldCoordinateSystem, kAxisPlacements),
                                optRef(5, kTrueNorth, {kIfcDirection}), val(2, kCoordinateSpaceDimension),
                                val(3, kPrecision), val(0, kContextIdentifier), val(1, kContextType)}};
  return create(model, spec,
                {contextIdentifier, contextType, coordinateSpaceDimension, precision, worldCoordinateSystem,
                 trueNorth});
}

VkDAIObjectId createIfcGeometricRepresentationSubContext(
    VkDAI::Model* model, const VkString& contextIdentifier, const VkString& contextType,
    const VkDAIObjectId& parentContext, const double* targetScale, const VkString& targetView,
    const VkString& userDefinedTargetView) {
  // No coordinate system, precision or dimension appears here because IFC derives them for a
  // subcontext from its parent context.
  static const EntitySpec spec{kIfcGeometricRepresentationSubContext,
                               {ref(2, kParentContext, {kIfcGeometricRepresentationContext}),
                                val(3, kTargetScale), val(4, kTargetView), val(5, kUserDefinedTargetView),
                                val(0, kContextIdentifier), val(1, kContextType)}};
  return create(
      model, spec,
      {contextIdentifier, contextType, parentContext, targetScale, targetView, userDefinedTargetView});
}

VkDAIObjectId createIfcShapeRepresentation(VkDAI::Model* model, const VkDAIObjectId& contextOfItems,
                                           const VkString& representationIdentifier,
                                           const VkString& representationType,
                                           const VkArray<VkDAIObjectId>& items) {
  // The context is tested as IfcRepresentationContext, the supertype, so both full contexts and
  // subcontexts fit.
  static const EntitySpec spec{
      kIfcShapeRepresentation,
      {ref(0, kContextOfItems, {kIfcRepresentationContext}), refs(3, kItems, {kIfcRepresentationItem}),
       val(1, kRepresentationIdentifier), val(2, kRepresentationType)}};
  return create(model, spec, {contextOfItems, representationIdentifier, representationType, items});
}

VkDAIObjectId createIfcProductDefinitionShape(VkDAI::Model* model, const VkString& name,
                                              const VkString& description,
                                              const VkArray<VkDAIObjectId>& representations) {
  static const EntitySpec spec{
      kIfcProductDefinitionShape,
      {refs(2, kRepresentations, {kIfcRepresentation}), val(0, kName), val(1, kDescription)}};
  return create(model, spec, {name, description, representations});
}

VkDAIObjectId createIfcShapeAspect(VkDAI::Model* model, const VkArray<VkDAIObjectId>& shapeRepresentations,
                                   const VkString& name, const VkDAIObjectId& partOfProductDefinitionShape) {
  // An empty list of shape representations is an eInvalidInput error through atLeast, and an empty
  // name is left unwritten.
  static const EntitySpec spec{
      kIfcShapeAspect,
      {refs(0, kShapeRepresentations, {kIfcShapeModel}).atLeast(1, eInvalidInput),
       optRef(2, kPartOfProductDefinitionShape, {kIfcProductDefinitionShape, kIfcRepresentationMap}),
       val(1, kName).ifNotEmpty()}};
  // Building and appending are separate steps here, where create does it in one call, because an
  // attribute that comes from no argument must be set on the instance in between.
  VkIfcInstancePtr aspect = build(model, entityIn(*model, spec.entity), spec.fields,
                                  {shapeRepresentations, name, partOfProductDefinitionShape});
  // build can return a null instance, so the pointer is tested before it is dereferenced; append
  // receives it either way. Every aspect gets UNKNOWN, as no parameter controls this attribute.
  if (aspect) creator::put(*aspect, kProductDefinitional, VkRxValue(VkDAI::Logical::kUnknown));
  return append(model, aspect);
}

VkDAIObjectId createIfcRepresentationMap(VkDAI::Model* model, const VkDAIObjectId& mappingOrigin,
                                         const VkDAIObjectId& mappedRepresentation) {
  // The origin is the point of the mapped geometry that a mapped item's target transformation then
  // places.
  static const EntitySpec spec{
      kIfcRepresentationMap,
      {ref(0, kMappingOrigin, kAxisPlacements), ref(1, kMappedRepresentation, {kIfcRepresentation})}};
  return create(model, spec, {mappingOrigin, mappedRepresentation});
}

VkDAIObjectId createIfcMappedItem(VkDAI::Model* model, const VkDAIObjectId& mappingSource,
                                  const VkDAIObjectId& mappingTarget) {
  // Reuses one representation map at many places: each call adds an item with its own
  // transformation while the geometry stays shared.
  static const EntitySpec spec{kIfcMappedItem,
                               {ref(0, kMappingSource, {kIfcRepresentationMap}),
                                ref(1, kMappingTarget, {kIfcCartesianTransformationOperator})}};
  return create(model, spec, {mappingSource, mappingTarget});
}

}  // namespace WQ_IFCEXPORT
