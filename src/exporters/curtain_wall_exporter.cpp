/*
 * Exports hosts that carry curtain grids, as a curtain wall or a roof, together with their panels,
 * mullions and grid lines. The host product is created first without a shape, since its placement
 * is handed on to the members and its instance is needed to aggregate them. Then one of two paths
 * is taken for the whole host: its members become products gathered in a child collector and
 * aggregated under it, or their geometry becomes the host's own body. Typing and level
 * registration follow on both paths. Member lists may hold duplicates, which the code that uses
 * them filters out.
 */
#include "exporters/curtain_wall_exporter.h"

#include <set>

#include "exporters/building_element_exporters.h"
#include "exporters/curtain_host_body.h"
#include "exporters/exporter_registries.h"
#include "exporters/family_instance_product.h"
#include "exporters/host_exporter_support.h"
#include "geometry/element_geometry.h"
#include "geometry/geometry_options.h"
#include "hv/vk_hv_auxiliary_elements.h"
#include "hv/vk_hv_built_in_category.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_host_obj.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_relationships.h"
#include "ifc/creators_types.h"
#include "ifc/global_id.h"
#include "ifc/instance_checks.h"
#include "ifc/product_collector.h"
#include "ifc/type_object_cache.h"
#include "placement/element_placement.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "run/fatal_errors.h"
#include "run/messages.h"
#include "selection/category_entity_types.h"
#include "selection/class_mapping.h"
#include "selection/element_class.h"
#include "selection/level_instance_registry.h"

namespace WQ_IFCEXPORT {

namespace {

// The aggregation of a host's members takes this indexed GlobalId of the host.
constexpr std::int16_t kMemberAggregationGuidIndex = 1024;

// An entity name the schema does not define gives no entity and so counts as not excluded.
bool isExcluded(const VkDAI::Model& model, const char* entityName) {
  const VkDAI::Entity* entity = model.getEntityDefinition(entityName);
  return entity && exportContext()->getExcludedTypes().contains(entity);
}

// Only these classes can turn the host to the body path by lacking geometry. They are the same
// three that exportMember handles, so a member of another class without geometry changes nothing.
bool isMemberClassWithGeometry(const VkHvElement& element) {
  return element.isKindOf(VkHvFamilyInstance::desc()) || element.isKindOf(VkHvCurtainGridLine::desc()) ||
         element.isKindOf(VkHvVWall::desc());
}

// Hosts that become an IfcCurtainWall; the others (roofs) an IfcRoof.
bool isCurtainWallHost(const VkHvElement& host) {
  // Walls match with their derived classes, curtain systems by exact class only. The category test
  // comes last and applies to a host of any class, so a roof in the curtain wall category is
  // written as a curtain wall.
  return host.isKindOf(VkHvVWall::desc()) || host.isA() == VkHvCurtaSystem::desc() ||
         isCurtainWallCategory(host);
}

// The database has no mullion symbol class of its own: a mullion is a
// family instance whose symbol is of the mullion category.
bool isMullionSymbol(const VkHvFamilySymbol& symbol) {
  return symbol.getHeaderCategoryId().getHandle() == VkHv::BuiltInCategory::kCurtainWallMullions;
}

// Settles the entity and predefined type of a panel or mullion before the general family instance
// export writes it. The class mapping has the first say; its answer is replaced where it names the
// host's entity, and for a panel also where it names none.
void exportFamilyMember(VkDAI::Model& model, const VkHvFamilyInstance& member, ProductCollector& collector,
                        const VkDAIObjectId& hostPlacement) {
  VkAnsiString predefinedType;
  EntityTypeInfo choice = getElementEntityTypeAsProduct(model, member, predefinedType);
  const VkHvObjectId symbolId = member.getFamilySymbolId();
  // A member without a symbol is left out quietly, whereas a symbol id that does not open, or
  // opens as another class, throws.
  if (symbolId.isNull()) return;
  VkRxObjectPtr opened;
  const VkResult result = symbolId.openObject(opened);
  if (result != eOk)
    throw VkError_WithId(result, static_cast<std::uint64_t>(symbolId.getHandle()),
                         L"the family symbol of a curtain member does not open");
  if (!opened->isKindOf(VkHvFamilySymbol::desc()))
    throw VkError_NotThatKindOfClass(opened->isA(), VkHvFamilySymbol::desc());
  const auto& symbol = static_cast<const VkHvFamilySymbol&>(*opened);

  const VkDAI::Entity* curtainWall = model.getEntityDefinition("IfcCurtainWall");
  // A member mapped to IfcCurtainWall would come out as a curtain wall inside its own host, so
  // both branches below choose another entity in that case.
  const bool mappedToHost = !choice.isNull() && choice.getEntity() == curtainWall;
  if (isMullionSymbol(symbol)) {
    if (mappedToHost) choice.setFromClassName(&model, "IfcMemberType", "MULLION");
    // For a mullion the predefined type is read back from the choice even when the mapping was
    // kept, replacing the one the lookup handed out.
    predefinedType = choice.getPredefinedType();
  } else {
    if (mappedToHost) {
      // A panel mapped to the host's entity falls back to what its category stands for. If that
      // gives nothing either, the next test makes it a plate: IfcCurtainWall, then a null choice,
      // then IfcPlateType with CURTAIN_PANEL.
      choice = getCategoryEntityTypeInfo(&model, member.getHeaderCategoryId());
      predefinedType = choice.getPredefinedType();
    }
    if (choice.isNull()) {
      choice.setFromClassName(&model, "IfcPlateType", "CURTAIN_PANEL");
      predefinedType = choice.getPredefinedType();
    }
  }
  exportFamilyInstanceProduct(model, member, choice, predefinedType, collector, VkHvObjectId(),
                              hostPlacement);
}

// Picks the exporter by class; a member of any other class writes nothing. The host placement goes
// to family instances only, while grid lines become proxies and nested walls take the ordinary
// wall export.
void exportMember(VkDAI::Model& model, const VkHvElement& member, const ElementGeometry& geometry,
                  ProductCollector& collector, const VkDAIObjectId& hostPlacement) {
  if (member.isKindOf(VkHvFamilyInstance::desc())) {
    exportFamilyMember(model, static_cast<const VkHvFamilyInstance&>(member), collector, hostPlacement);
  } else if (member.isKindOf(VkHvCurtainGridLine::desc())) {
    exportProxyElement(model, member, geometry, collector, EntityTypeInfo());
  } else if (member.isKindOf(VkHvVWall::desc())) {
    createWall(model, VkAnsiString(), member, geometry, collector);
  }
}

}  // namespace

// Gives one entry per grid driver, in driver order. The class test has to come before the cast,
// and an element that is no host object gives an empty list.
std::vector<const VkHvCurtainGrid*> getCurtainGrids(const VkHvElement& element) {
  std::vector<const VkHvCurtainGrid*> grids;
  if (!element.isKindOf(VkHvHostObj::desc())) return grids;
  for (const VkHvCGDriver& driver :
       static_cast<const VkHvHostObj&>(element).getHostObjMiscData()->getCGDrivers())
    grids.push_back(driver.getCurtainGrid());
  return grids;
}

bool hasCurtainGrid(const VkHvElement* element) {
  return element && !getCurtainGrids(*element).empty();
}

// Lists each driver's panels and then its mullions, without removing repeats. The mullion id is
// taken from the info record, not from the map's key, and a driver without mullion data adds its
// panels alone.
CurtainMemberIds getCurtainGridMemberIds(const VkHvElement& host) {
  CurtainMemberIds members;
  if (!host.isKindOf(VkHvHostObj::desc())) return members;
  for (const VkHvCGDriver& driver :
       static_cast<const VkHvHostObj&>(host).getHostObjMiscData()->getCGDrivers()) {
    for (const VkHvObjectId& panel : driver.getCurtainGrid()->getPanelIds()) members.append(panel);
    if (const VkHvCGDriverMullionData* mullions = driver.getMullionData())
      for (const auto& [id, info] : mullions->getMullionsById()) members.append(info.getMullionId());
  }
  return members;
}

// Decides between the two paths for the host as a whole. With 40 panels of which one has no
// geometry the answer is false, and the other 39 also go into the host's body instead of becoming
// products. An empty list gives true, and ids that do not open as elements have no say.
bool curtainMembersHaveGeometry(const CurtainMemberIds& members) {
  const VkHvGeometryOptions options = makeGeometryOptions();
  for (const VkHvObjectId& id : members) {
    const VkRxObjectPtr opened = id.openObject();
    if (!opened || !opened->isKindOf(VkHvElement::desc())) continue;
    const auto& element = static_cast<const VkHvElement&>(*opened);
    if (isMemberClassWithGeometry(element) && !element.getGeometry(options)) return false;
  }
  return true;
}

bool isCurtainWallCategory(const VkHvElement& element) {
  return element.getHeaderCategoryId().getHandle() == VkHv::BuiltInCategory::kCurtainWallCategory;
}

void exportCurtainSystem(VkDAI::Model& model, const VkHvCurtaSystem& system, ProductCollector& collector) {
  // Tested here so that an excluded system does not have its members gathered; exportCurtainWall
  // tests again for hosts that reach it by another way.
  if (isExcluded(model, "IfcCurtainWall")) return;
  exportCurtainGridHost(model, system, collector);
}

void exportCurtainGridHost(VkDAI::Model& model, const VkHvElement& host, ProductCollector& collector) {
  if (!hasCurtainGrid(host)) return;
  exportCurtainWall(model, getCurtainGridMemberIds(host), host, collector);
}

void exportCurtainWall(VkDAI::Model& model, const CurtainMemberIds& members, const VkHvElement& host,
                       ProductCollector& collector) {
  const bool curtainWall = isCurtainWallHost(host);
  // A host that is neither a curtain wall host nor a roof writes nothing, even if it has grids.
  if (!curtainWall && !host.isKindOf(VkHvRoofBase::desc())) return;
  if (isExcluded(model, curtainWall ? "IfcCurtainWall" : "IfcRoof")) return;

  const VkDAIObjectId ownerHistory = getOwnerHistory();
  // Collects the members' products apart from the host's, so that its instances are exactly the
  // parts to aggregate below.
  ProductCollector memberCollector(ProductCollector::ChildOf{collector}, false);
  const ElementPlacement placement = placeHostElement(model, host);
  const VkDAI::CompressedGUID guid = getElementGuid(&host);
  // Both entities start with a null shape. On the member path it stays null, as the parts carry
  // the geometry; on the body path the representation is set afterwards.
  const VkDAIObjectId product =
      curtainWall ? createIfcCurtainWall(&model, &host, guid, ownerHistory, placement.placement,
                                         VkDAIObjectId(), VkAnsiString())
                  : createIfcRoof(&model, &host, guid, ownerHistory, placement.placement, VkDAIObjectId(),
                                  getElementPredefinedType(&model, &host));
  if (product.isNull()) return;
  collector.addProductOnLevel(host.objectId(), product, placement.levelReference(), ExtrusionDataPtr(), true,
                              nullptr);

  if (curtainMembersHaveGeometry(members)) {
    exportCurtainPanelsAndMullions(members, host, model, memberCollector, placement.placement);
  } else {
    // Members that cannot stand as products of their own make the host's body.
    const VkDAIObjectId shape = createCurtainHostBody(model, members, host);
    if (shape.isNull()) return;
    openInstance(product)->putAttr(VkIfc::kRepresentation, shape);
  }

  // On the body path nothing was put into the member collector, so this list is empty and no
  // aggregation is written. The relation needs at least one part.
  const VkArray<VkDAIObjectId> parts = memberCollector.getAllInstances();
  if (!parts.isEmpty())
    createIfcRelAggregates(&model, getElementIndexedGuid(&host, kMemberAggregationGuidIndex), ownerHistory,
                           VkString(), VkString(), product, parts);
  exportCurtainWallType(model, collector, product, host);
  registerElementInstanceForLevel(product, host.objectId(), VkHvObjectId());
  memberCollector.close();
}

// Exports each distinct member through a collector of its own beneath the member collector. An id
// counts as seen only once it has opened as an element, and a member without geometry is passed
// over.
void exportCurtainPanelsAndMullions(const CurtainMemberIds& members, const VkHvElement&, VkDAI::Model& model,
                                    ProductCollector& memberCollector, const VkDAIObjectId& hostPlacement) {
  const VkHvGeometryOptions options = makeGeometryOptions();
  std::set<VkHvObjectId> seen;
  for (const VkHvObjectId& id : members) {
    ProductCollector collector(ProductCollector::ChildOf{memberCollector});
    const VkRxObjectPtr opened = id.openObject();
    if (!opened || seen.contains(id)) continue;
    // This throw lies outside the try block, so an id that opens as something other than an
    // element ends the host's export, while an error inside exportMember costs only that member.
    if (!opened->isKindOf(VkHvElement::desc()))
      throw VkError_NotThatKindOfClass(opened->isA(), VkHvElement::desc());
    seen.insert(id);
    const auto& member = static_cast<const VkHvElement&>(*opened);
    const VkSmartPtr<VkHvGElement> geometry = member.getGeometry(options);
    if (!geometry) continue;
    try {
      exportMember(model, member, ElementGeometry{geometry, VkGeMatrix3d()}, collector, hostPlacement);
    } catch (const VkError& e) {
      passOnOutOfMemory(e);
      // The member stays incomplete and says so; the host's other members still go out.
      printMessage(L"\nWQ_IfcExport Error exporting element ID %lld: %ls\n",
                   static_cast<long long>(id.getHandle()), e.description());
    }
    collector.close();
  }
}

// Ties the host to a type object made from its symbol. A host whose type id opens nothing stays
// untyped.
void exportCurtainWallType(VkDAI::Model& model, ProductCollector& collector, const VkDAIObjectId& product,
                           const VkHvElement& host) {
  if (product.isNull()) return;
  const VkHvObjectId typeId = host.getTypeID();
  const VkRxObjectPtr opened = typeId.openObject();
  if (!opened) return;
  if (!opened->isKindOf(VkHvSymbol::desc()))
    throw VkError_NotThatKindOfClass(opened->isA(), VkHvSymbol::desc());
  const auto& symbol = static_cast<const VkHvSymbol&>(*opened);

  // A roof (sloped glazing) is typed as a roof, where the schema has roof
  // types: an IfcCurtainWallType would break IfcRoof's rule on its type.
  if (!isCurtainWallHost(host)) {
    EntityTypeInfo roofChoice;
    roofChoice.setFromClassName(&model, "IfcRoofType", "NOTDEFINED");
    if (roofChoice.getTypeEntity()) addToElementType(model, host, roofChoice, product, collector);
    return;
  }
  EntityTypeInfo choice;
  choice.setFromClassName(&model, "IfcCurtainWallType", "NOTDEFINED");
  // Hosts of one type share one type object: the first wall of a type creates and records it, and
  // a second finds it here and is only added as a further occurrence.
  const VkDAIObjectId cached = getTypeObjectCache().find(typeId, choice);
  if (!cached.isNull()) {
    addTypeOccurrence(cached, product);
    return;
  }
  const VkDAIObjectId typeObject = createIfcCurtainWallType(&model, &symbol, {}, {}, L"NOTDEFINED");
  if (typeObject.isNull()) return;
  // Recorded under the same type id and choice that the lookup above uses; a different key would
  // give each host its own type object.
  collector.addTypeObject(typeId, choice, typeObject, {product});
  addTypeOccurrence(typeObject, product);
}

}  // namespace WQ_IFCEXPORT
