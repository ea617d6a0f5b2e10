#pragma once
// Symbols placed inside other symbols are shared, not copied: each symbol's
// body becomes one IfcRepresentationMap, made once per body context in a run
// and kept in the export-wide state, and each instance of it an IfcMappedItem
// that places the map by the instance's transform. Flattening would write
// every path through the nested symbols (a symbol holding two instances of
// the one below, ten levels deep, is 1024 copies of the innermost body); the
// maps keep the file and the work as large as the model itself.
//
// A "MappedRepresentation" may hold mapped items only, so a symbol that
// draws geometry of its own beside its instances puts that geometry in a
// map of its own too, mapped at the origin.

#include "dai/vk_dai_model.h"
#include "ge/vk_ge_matrix3d.h"
#include "hv/vk_hv_gnode.h"
#include "hv/vk_hv_object_id.h"
#include "representation/body_export_options.h"
#include "representation/element_export_record.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// Whether the group places instances of symbols (filter groups entered);
// false for no group.
bool placesSymbolInstances(const VkHvGElementPtr& geometry);

// The "Body" of the element's geometry, in the geometry's coordinates: its
// own solids and meshes that the graphics-style filter keeps, built by the
// body builder (element is the material fallback), and one mapped item for
// each instance whose symbol shows something. With no instance shown it is
// the own body itself; else a "MappedRepresentation", the own body (when
// there is one) first as a map at the origin. The record holds the material
// ids and styled items of every body it maps, shared ones too; its
// representation is null when nothing is shown. The options' placement
// adjustment is not used: a map cannot move with its instances' products.
// Errors of the geometry walk pass (a symbol nested in itself, a symbol that
// is no element).
ElementExportRecord createSymbolInstanceBody(VkDAI::Model* model, const VkHvElement* element,
                                             const VkHvObjectId& category, const VkHvGElementPtr& geometry,
                                             BodyExportOptions options);

// The mapping target that places a symbol by an instance's transform: the
// run's shared identity operator for the identity; an
// IfcCartesianTransformationOperator3D with the transform's unit axes (left
// out when they are the default ones), its origin in export length units and
// its scale; an IfcCartesianTransformationOperator3DnonUniform where the axes
// are scaled unequally. A null id for a transform that flattens an axis to
// nothing, which no operator can express (its scales must be positive).
VkDAIObjectId createInstanceTransformOperator(VkDAI::Model* model, const VkGeMatrix3d& transform);

}  // namespace WQ_IFCEXPORT
