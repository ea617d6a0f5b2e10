#pragma once
// The exporters of building elements: walls, floors, roofs, footings,
// ceilings, family instances, curtain systems, insulation and linings,
// element groups, zones, and the generic, distribution and proxy exporters
// of elements exported by their class mapping. Each creates the element's
// IFC instances and registers them through the collector; errors are
// VkError exceptions.

#include "dai/vk_dai_object_id.h"
#include "kernel/vk_string.h"

class VkHvElement;
class VkHvCeiling;
class VkHvCeilingAndFloor;
class VkHvContFooting;
class VkHvCurtaSystem;
class VkHvElementGroup;
class VkHvFamilyInstance;
class VkHvRoofBase;
class VkHvSweepHost;
class VkHvWallSweep;
class VkHvZoneElement;
namespace VkDAI {
class Model;
}

namespace WQ_IFCEXPORT {

class ProductCollector;
class EntityTypeInfo;
class DeferredOpeningRegistry;
class MappedClass;
struct ElementGeometry;

void createWall(VkDAI::Model& model, const VkAnsiString& predefinedType, const VkHvElement& element,
                const ElementGeometry& geometry, ProductCollector& collector);
void exportWall(VkDAI::Model& model, const VkHvElement& wall, const ElementGeometry& geometry,
                ProductCollector& collector);
void exportWallSweep(VkDAI::Model& model, const VkHvWallSweep& sweep, const ElementGeometry& geometry,
                     ProductCollector& collector);
void exportCeiling(VkDAI::Model& model, const VkHvCeiling& ceiling, const ElementGeometry& geometry,
                   ProductCollector& collector);
// An IfcCovering of the predefined type handed in (the category's when it
// is empty, else NOTDEFINED) with its type object.
void exportCovering(VkDAI::Model& model, const VkHvElement& element, const ElementGeometry& geometry,
                    const VkAnsiString& predefinedType, ProductCollector& collector);
void exportFloor(VkDAI::Model& model, const VkHvCeilingAndFloor& floor, const ElementGeometry& geometry,
                 ProductCollector& collector);
void exportContinuousFooting(VkDAI::Model& model, const VkHvContFooting& footing,
                             const ElementGeometry& geometry, ProductCollector& collector);
void exportRoof(VkDAI::Model& model, const VkHvRoofBase& roof, const ElementGeometry& geometry,
                ProductCollector& collector);
void exportCurtainSystem(VkDAI::Model& model, const VkHvCurtaSystem& system, ProductCollector& collector);
// Its class assignment starts from the mapped class the dispatch hands on.
void exportFamilyInstance(VkDAI::Model& model, const VkHvFamilyInstance& instance,
                          const ElementGeometry& geometry, const MappedClass& mapped,
                          ProductCollector& collector);
void exportSweepHost(VkDAI::Model& model, const VkHvSweepHost& host, const ElementGeometry& geometry,
                     ProductCollector& collector);
// Duct and pipe insulation; the result is not looked at.
bool exportInsulation(VkDAI::Model& model, const VkHvElement& element, const ElementGeometry& geometry,
                      ProductCollector& collector);
bool exportDuctLining(VkDAI::Model& model, const VkHvElement& element, const ElementGeometry& geometry,
                      ProductCollector& collector);
// True when a group instance was made.
bool exportElementGroup(VkDAI::Model& model, const VkHvElementGroup& group, ProductCollector& collector);
void exportZone(VkDAI::Model& model, const VkHvZoneElement& zone, ProductCollector& collector);
// The exporters of the class-mapping fallback; true when something was exported.
bool exportDistributionElement(VkDAI::Model& model, const VkHvElement& element,
                               const ElementGeometry& geometry, const EntityTypeInfo& entityType,
                               const VkAnsiString& predefinedType, ProductCollector& collector);
bool exportGenericElement(VkDAI::Model& model, const VkHvElement& element, const ElementGeometry& geometry,
                          ProductCollector& collector);
bool exportProxyElement(VkDAI::Model& model, const VkHvElement& element, const ElementGeometry& geometry,
                        ProductCollector& collector, const EntityTypeInfo& entityType);
// The element as a product of its mapped class (IfcBuildingElementProxy for
// an empty choice) with body, placement and type; null when the class is
// excluded.
VkDAIObjectId createProxyElement(VkDAI::Model& model, const VkHvElement& element,
                                 const ElementGeometry& geometry, ProductCollector& collector,
                                 const EntityTypeInfo& entityType);
// The openings and fillings of doors and windows collected during the
// export (IfcOpeningElement, IfcRelVoidsElement, IfcRelFillsElement).
void exportOpenings(DeferredOpeningRegistry& openings, VkDAI::Model& model);
// An element of the curtain-wall category (its panels and mullions are
// exported by their curtain wall).
bool isCurtainWallCategory(const VkHvElement& element);

}  // namespace WQ_IFCEXPORT
