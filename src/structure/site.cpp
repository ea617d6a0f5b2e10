// The one IfcSite of a run: made by the first site surface that exports, or
// from the project information; it carries the project's geographic
// reference and the surfaces' body.

#include <cmath>

#include "exporters/building_element_exporters.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_project_info.h"
#include "hv/vk_hv_spatial.h"
#include "ifc/creators_spatial.h"
#include "ifc/element_instance_registry.h"
#include "ifc/element_naming.h"
#include "ifc/global_id.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/product_collector.h"
#include "ifc/snapped_geometry.h"
#include "ifc/unit_registry.h"
#include "kernel/vk_error.h"
#include "placement/model_objects.h"
#include "placement/site_transform.h"
#include "representation/product_definition_shapes.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "run/messages.h"
#include "selection/class_mapping.h"
#include "structure/postal_address.h"
#include "structure/site.h"
#include "structure/spatial_exporters.h"

namespace WQ_IFCEXPORT {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
// The microseconds are millionths of a second of arc, 3600 seconds to the degree. The constant is
// a long long because 180 degrees come to 648,000,000,000 of them, far beyond a 32-bit int.
constexpr long long kMicrosecondsPerDegree = 3600LL * 1000000LL;

// The dispatcher's geometry as the placed node the body builders take.
PlacedNode geometryNode(const ElementGeometry& geometry) {
  return {VkSmartPtr<VkHvGNode>(geometry.geometry.get()), geometry.transform};
}

// Adds the surface's geometry to the body of the existing site.
void addToSiteBody(VkDAI::Model* model, const VkHvElement& surface, const ElementGeometry& geometry,
                   bool asSurface) {
  // The shape is read from the published site, so the caller must have checked that there is one.
  // If it lists no representation there is nothing to extend, and the surface writes nothing.
  const VkDAIObjectId shape = getProductRepresentation(getSiteInstance());
  VkArray<VkDAIObjectId> representations = getShapeRepresentations(shape);
  if (representations.isEmpty()) return;
  VkDAIObjectId body = representations[0];
  VkDAIObjectId second = representations.size() > 1 ? representations[1] : VkDAIObjectId();
  createSurfaceModelProductShapeInto(model, &surface, geometryNode(geometry), true, asSurface, body, second);
  // A second representation that was null before the call and is set after it was made by the call
  // and is not yet in the shape's list, so the list is extended and written back. When the shape
  // already listed two, both were handed over and no relinking is needed.
  if (representations.size() == 1 && !second.isNull()) {
    representations.append(second);
    const VkResult result = openInstance(shape)->putAttr(VkIfc::kRepresentations, representations);
    if (result != eOk) throw VkError(result);
  }
}

// A latitude (limit 90) or longitude (limit 180) in degrees that a place on
// earth can have.
bool isGeographicAngle(double degrees, double limit) {
  // The limit itself passes, so a pole at exactly 90 or -90 degrees is accepted. NaN and
  // infinities fail here, which keeps them away from the rounding to an integer in
  // compoundPlaneAngle.
  return std::isfinite(degrees) && std::fabs(degrees) <= limit;
}

// The site's placement for the project-origin choice; at the origin without
// a geographic site.
VkDAIObjectId sitePlacement(VkDAI::Model* model, const VkHvDatabase& database, bool placed) {
  const VkGeMatrix3d transform = placed ? computeSiteTransform(database) : VkGeMatrix3d();
  // An identity transform takes the plain placement. That covers a missing geographic site as well
  // as a computed transform that moves nothing.
  if (transform.isEqualTo(VkGeMatrix3d()))
    return createLocalPlacement(model, VkDAIObjectId(), VkDAIObjectId());
  VkGePoint3d origin = transform.getCsOrigin();
  // Only the origin is a length and goes into export units, in place; the axes below are
  // directions and stay as they are. The Z and X axes suffice, since IFC derives Y from them.
  getUnitRegistry().scalePoint(VkHvSpecTypeId::kLength, origin.x, origin.y, origin.z);
  const VkGeVector3d axis = transform.getCsZAxis(), refDirection = transform.getCsXAxis();
  return createLocalPlacementAt(model, VkDAIObjectId(), &origin, &axis, &refDirection);
}

}  // namespace

// Rounds once to whole microseconds and then splits by integer arithmetic, so no part can round up
// to 60. For 40.7128 degrees the total is 146,566,080,000, which gives 40, 42, 46 and 80000.
// Integer division truncates toward zero, so -0.5 gives 0, -30, 0: the sign survives in the
// minutes although the degrees are 0.
VkArray<int> compoundPlaneAngle(double degrees, bool withMillionths) {
  const long long total = std::llround(degrees * static_cast<double>(kMicrosecondsPerDegree));
  const auto part = [](long long value) { return static_cast<int>(value); };
  // Division and remainder run from left to right: the total is first cut to whole minutes, or
  // whole seconds below, and the remainder then drops the full degrees or minutes.
  VkArray<int> angle{part(total / kMicrosecondsPerDegree), part(total / (60LL * 1000000LL) % 60),
                     part(total / 1000000LL % 60)};
  // Without this part the fraction of a second is cut off, not rounded into the seconds.
  if (withMillionths) angle.append(part(total % 1000000LL));
  return angle;
}

void createSite(const VkHvDatabase& database, VkDAI::Model* model, const VkHvElement* surface,
                const ElementGeometry& geometry, ProductCollector& collector) {
  const bool siteExists = !getSiteInstance().isNull();
  // Without a surface an existing site is enough, which lets getOrCreateSite be called repeatedly.
  // With a surface the call goes on, to extend the body of that site.
  if ((!surface && siteExists) || isExcludedEntity(*model, "IfcSite")) return;
  const ExportContext& context = *exportContext();
  const bool asSurface = !context.isCoordinationView2();
  VkDAIObjectId shape;
  // A further surface changes nothing but the body; the name, GlobalId, placement and geographic
  // reference stay those the site was created with.
  if (surface && siteExists) {
    addToSiteBody(model, *surface, geometry, asSurface);
    return;
  }
  // Without a surface the shape stays null and the site is created without a body.
  if (surface)
    shape = createSurfaceModelProductShape(model, surface, geometryNode(geometry), true, asSurface);

  const auto geoSite = openGeoSite(database, VkHvGeoLocation::getActiveLocationId(&database));
  double elevation = 0.0;
  VkArray<int> latitude, longitude;
  if (geoSite) {
    const double latitudeDegrees = geoSite->getLatitude() * kDegreesPerRadian;
    const double longitudeDegrees = geoSite->getLongitude() * kDegreesPerRadian;
    // One bad angle drops both, so that no half location is written. The elevation and the
    // placement below still use the geographic site in that case.
    if (isGeographicAngle(latitudeDegrees, 90.0) && isGeographicAngle(longitudeDegrees, 180.0)) {
      latitude = compoundPlaneAngle(latitudeDegrees, !context.isIfc2x2());
      longitude = compoundPlaneAngle(longitudeDegrees, !context.isIfc2x2());
    } else {
      printMessage(
          L"The geographic location %lld lies at latitude %g and longitude %g, where no place on "
          L"earth lies; the site is written without them.\n",
          static_cast<long long>(geoSite->objectId().getHandle()), latitudeDegrees, longitudeDegrees);
    }
    // The elevation stays 0 when the context includes the site elevation, and also when there is
    // no geographic site.
    if (!context.includesSiteElevation()) elevation = getProjectBasePointElevation(database);
  }
  const VkDAIObjectId placement = sitePlacement(model, database, geoSite != nullptr);

  const VkHvElementPtr info = openProjectInformation(database);
  const VkHvElement* registeredFor = surface ? surface : info.get();
  // The GlobalId and name set here hold for a site made from the project information. A surface
  // replaces the GlobalId, and the name too if it has a descriptive one.
  VkDAI::CompressedGUID guid = getProjectInfoGuid(&database, kSiteGuid);
  VkString name = L"Default";
  if (surface) {
    guid = getSiteGuid(&database, surface);
    const VkString descriptive = getElementDescriptiveName(surface);
    if (!descriptive.isEmpty()) name = descriptive;
  }
  const PostalAddressFields address = readPostalAddress(database, info.get());
  const VkDAIObjectId siteAddress =
      address.toSite && !address.isEmpty() ? createPostalAddress(model, address) : VkDAIObjectId();
  const double refElevation = getUnitRegistry().scaleByUnit(VkHvSpecTypeId::kLength, elevation);
  const VkDAIObjectId site =
      createIfcSite(model, surface, guid, getOwnerHistory(), name, VkString(), VkString(), placement, shape,
                    VkString(), L"ELEMENT", latitude, longitude, &refElevation, VkString(), siteAddress);
  collector.setSiteInstance(registeredFor ? registeredFor->objectId() : VkHvObjectId(), site);
  // Publishing the instance is what makes siteExists true in the next call, which then extends
  // this site instead of creating another.
  setSiteInstance(site);
}

void getOrCreateSite(VkHvDatabase& database, VkDAI::Model& model, ProductCollector& collector) {
  // The empty geometry is never read, because createSite uses it only together with a surface.
  createSite(database, &model, nullptr, ElementGeometry(), collector);
}

void exportSiteSurface(VkDAI::Model& model, const VkHvSiteSurface& surface, const ElementGeometry& geometry,
                       ProductCollector& collector) {
  // Both conditions must hold: a surface that is already registered still goes on while the run
  // has no site.
  if (!getSiteInstance().isNull() && !getExportedElementRegistry().find(surface.objectId()).isNull()) return;
  VkAnsiString predefinedType;
  const EntityTypeInfo entityType = getElementEntityTypeAsProduct(model, surface, predefinedType);
  // The exclusion is tested on the entity, or on the type entity when the mapping gives no entity.
  const VkDAI::Entity* tested = entityType.getEntity() ? entityType.getEntity() : entityType.getTypeEntity();
  if (tested && exportContext()->getExcludedTypes().count(tested)) return;
  VkHvDatabase& database = *surface.getDatabase();
  const VkDAI::Entity* site = model.getEntityDefinition("IfcSite");
  // A surface without a class of its own is the site's body, and only that.
  if (!entityType.getEntity() || entityType.getEntity() == site || entityType.getTypeEntity() == site) {
    createSite(database, &model, &surface, geometry, collector);
    return;
  }
  // A surface mapped to another class still needs the site, which is therefore made first, without
  // this surface's body. It is registered with the caller's collector, while the proxy gets one of
  // its own that is closed here.
  getOrCreateSite(database, model, collector);
  ProductCollector proxies(true);
  createProxyElement(model, surface, geometry, proxies, entityType);
  proxies.close();
}

}  // namespace WQ_IFCEXPORT
