#pragma once
// The spatial elements of the project structure: the site (from a site
// surface, or from the project information), spaces and area schemes.

class VkHvDatabase;
class VkHvSiteSurface;
class VkHvRoomElem;
class VkHvAreaMeasureElem;
namespace VkDAI {
class Model;
}

namespace WQ_IFCEXPORT {

class ProductCollector;
struct ElementGeometry;

// Makes sure the run's IfcSite exists, from the project information when no
// site surface made it.
void getOrCreateSite(VkHvDatabase& database, VkDAI::Model& model, ProductCollector& collector);
void exportSiteSurface(VkDAI::Model& model, const VkHvSiteSurface& surface, const ElementGeometry& geometry,
                       ProductCollector& collector);
// An IfcSpace, registered under its area scheme.
void exportSpace(VkDAI::Model& model, const VkHvRoomElem& room, const ElementGeometry& geometry,
                 ProductCollector& collector);
// An IfcGroup of the spaces registered under the area scheme.
void exportAreaScheme(VkDAI::Model& model, const VkHvAreaMeasureElem& scheme, ProductCollector& collector);

}  // namespace WQ_IFCEXPORT
