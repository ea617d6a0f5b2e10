// Phase 7: the registries the exporters filled become the relations of the
// model, in a fixed order: coverings, stair and ramp parts, the site, the
// spatial structure above the storeys, assemblies and groups, the storeys,
// products and spaces without a storey, the spatial aggregation, the
// material, type, property and classification associations, the systems,
// the delayed openings and the material property sets.

#include "structure/final_relations.h"

#include <map>
#include <vector>

#include "dai/vk_dai_model.h"
#include "exporters/building_element_exporters.h"
#include "exporters/deferred_opening_registry.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_filtered_element_collector.h"
#include "hv/vk_hv_mep.h"
#include "ifc/assembly_group_registries.h"
#include "ifc/creator_table.h"
#include "ifc/creators_relationships.h"
#include "ifc/element_instance_registry.h"
#include "ifc/global_id.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_id_list.h"
#include "ifc/instance_readers.h"
#include "ifc/instance_utilities.h"
#include "ifc/level_registry.h"
#include "ifc/placement_attributes.h"
#include "ifc/product_collector.h"
#include "ifc/snapped_geometry.h"
#include "kernel/vk_error.h"
#include "materials/material_caches.h"
#include "placement/container_override.h"
#include "placement/model_objects.h"
#include "placement/placement_matrices.h"
#include "properties/property_registries.h"
#include "properties/property_set_writer.h"
#include "run/connector_registries.h"
#include "run/element_part_registries.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "run/fatal_errors.h"
#include "run/messages.h"
#include "structure/assembly_exporters.h"
#include "structure/facility.h"
#include "structure/representation_contexts.h"
#include "structure/site.h"
#include "structure/storey_containment.h"
#include "structure/systems.h"
#include "structure/typed_occurrences.h"

namespace WQ_IFCEXPORT {

namespace {

using IdSet = std::set<VkDAIObjectId>;

// An id that cannot be opened also gives false, so callers need no check of their own first.
bool isExactly(const VkDAIObjectId& id, VkIfc::EntityId entity) {
  const VkIfcInstancePtr instance = openInstance(id);
  return instance && instance->isInstanceOf(entity);
}

// Removes the instance from every relation that refers to it, deletes the
// relations that are left without it, and forgets it in the registries
// whose relations are still to be written; then deletes it.
void deleteInstanceEverywhere(VkDAI::Model& model, const VkDAIObjectId& id) {
  const VkIfcInstancePtr instance = openInstance(id);
  if (!instance) return;
  // Inverse attributes lead to the relations that point at the instance. They are looked up on
  // every level of the supertype chain, because an IfcGroup, for example, declares IsGroupedBy
  // itself and inherits others.
  for (const VkDAI::Entity* entity = instance->getInstanceType(); entity; entity = entity->supertype()) {
    for (const VkDAI::InverseAttribute* inverse : entity->inverseAttributes()) {
      VkArray<VkDAIObjectId> relations;
      instance->getAttr(inverse->name().view()).getValue(relations);
      for (const VkDAIObjectId& relation : relations) {
        const VkIfcInstancePtr referring = openInstance(relation);
        if (!referring) continue;
        VkArray<VkDAIObjectId> list;
        // A relation survives only if its attribute is a list that held the id and still has other
        // entries. The list {A, id} is written back as {A}; {id} becomes empty and the relation is
        // deleted. A single-valued attribute cannot be read as a list, so that relation is deleted
        // too.
        if (referring->getAttr(inverse->forAttributeId()).getValue(list) && list.remove(id) &&
            !list.isEmpty()) {
          creator::put(*referring, inverse->forAttributeId(), list);
        } else {
          model.deleteInstance(relation);
        }
      }
    }
  }
  // The classification, material and type relations are written later in the run from these
  // registries. An id left in one of them would put a deleted instance into a new relation.
  for (auto& [reference, association] : getClassificationManager().getPendingAssociations()) {
    association.relatedInstances.erase(id);
  }
  for (MaterialElementSets* sets :
       {&getMaterialUsageKeyCache().usages(), &getMaterialInstanceCache().entries(),
        &getMaterialAssociations(), &getTypeAssociations()}) {
    for (auto& [key, instances] : *sets) instances.erase(id);
  }
  // The instance goes last, because the walk above reads its attributes to find the relations.
  model.deleteInstance(id);
}

// Holds what the steps of one run share. The steps are not independent: m_site and m_facility are
// null until linkSpatialStructure has run, and m_inverseTop is not usable before run() sets it, so
// a step that needs them must stay behind those points.
class FinalRelations {
 public:
  FinalRelations(VkHvDatabase& database, VkDAI::Model& model)
      : m_database(database),
        m_model(model),
        m_ownerHistory(getOwnerHistory()),
        m_info(openProjectInformation(database)) {}

  void run() {
    printMessage(L"Creating final relations and associations in model...\n");
    writeCoverings();
    writeStairAndRampParts();
    // Must come before linkSpatialStructure, which reads the site instance once and keeps it in
    // m_site for the remaining steps.
    ensureSite();
    linkSpatialStructure();
    writeAssemblies();
    writeGroups();
    createStoreyContainment(m_database, &m_model);
    // Taken only now because linkSpatialStructure may hang the facility's placement under the
    // site's, which changes its absolute position. aggregateSpacesWithoutStorey reuses this
    // inverse for the spaces that have no container of their own.
    m_inverseTop = getAbsolutePlacementMatrix(getObjectPlacement(topContainer())).inverse();
    containProductsWithoutStorey();
    aggregateSpacesWithoutStorey();
    // Has to follow every step that adds to the containment registry: linkSpatialStructure
    // registers the site and the facility, and aggregateSpacesWithoutStorey the loose spaces. An
    // entry added after this line would get no relation.
    writeSpatialAggregation();
    writeProjectInformationPropertySets();
    writeMaterialAssociations();
    writeTypeRelations();
    writeSharedTypePropertySets();
    writeClassificationAssociations();
    printMessage(L"Creating systems...\n");
    ConnectionRegistry& connections = getConnectionRegistry();
    exportMepSystems(&m_model, connections.systemMembers(), m_facility, false);
    exportMepSystems(&m_model, connections.electricalSystems(), m_facility, true);
    exportParameterSystems(&m_model, getPortRegistry().cableElements(), m_facility);
    printMessage(L"Creating delayed openings for doors and windows...\n");
    exportOpenings(getDeferredOpenings(), m_model);
    if (exportContext()->exportsMaterialPropertySets()) {
      printMessage(L"Exporting materials property sets...\n");
      exportMaterialPropertySets(m_model);
    }
  }

 private:
  // Insulations and linings cover the duct or pipe they belong to.
  void writeCoverings() {
    // Coverings are first gathered by host, so that a duct with both an insulation and a lining
    // gets one relation listing the two instead of two relations with the same GlobalId source.
    std::map<VkHvObjectId, VkArray<VkDAIObjectId>> coverings;
    const ElementInstanceRegistry& exported = getExportedElementRegistry();
    for (const VkHvElementPtr& element :
         VkHvFilteredElementCollector(&m_database).ofClass(VkHvRbsInsulationLiningBase::desc()).collect()) {
      // Elements that were not exported have no instance and drop out. The cast below relies on
      // the collector's class filter.
      const VkDAIObjectId covering = exported.find(element->objectId());
      const auto& lining = static_cast<const VkHvRbsInsulationLiningBase&>(*element);
      if (!covering.isNull()) coverings[lining.getHostElementId()].append(covering);
    }
    PortRegistry& ports = getPortRegistry();
    // Only hosts known to the port registry are visited, so a covering whose host is not among its
    // ducts and pipes gets no relation here.
    for (const VkHvObjectId& hostId : ports.ductAndPipeElements()) {
      const VkDAIObjectId host = ports.findInstanceIdForBimId(hostId);
      const auto found = coverings.find(hostId);
      if (host.isNull() || found == coverings.end()) continue;
      // The same name feeds the GlobalId in both branches, although the first one writes an
      // IfcRelAggregates. Changing it would change the identifiers of the relations.
      const VkDAI::CompressedGUID guid = getNamedInstanceGuid("IfcRelCoversBldgElements", host);
      if (exportContext()->isIfc4()) {
        createIfcRelAggregates(&m_model, guid, m_ownerHistory, VkString(), VkString(), host, found->second);
      } else {
        createIfcRelCoversBldgElements(&m_model, guid, m_ownerHistory, VkString(), VkString(), host,
                                       found->second);
      }
    }
  }

  void writeStairAndRampParts() {
    for (const auto& [element, record] : getStairRampPartRegistry().entries()) {
      const VkArray<VkDAIObjectId>& containers = record.containers();
      const VkArray<VkArray<VkDAIObjectId>>& parts = record.partsPerContainer();
      // The two arrays run in parallel: parts[i] belongs to containers[i]. The loop ends with the
      // shorter one, and a container without instance or without parts is passed over.
      for (unsigned i = 0; i < containers.size() && i < parts.size(); ++i) {
        if (containers[i].isNull() || parts[i].isEmpty()) continue;
        aggregateInstances(&m_model, generateGuid(), containers[i], parts[i]);
      }
    }
  }

  void ensureSite() {
    // A site that was already exported is kept. Otherwise one is created without a source element
    // and with empty geometry, and the property sets of the project information are collected with
    // it.
    if (!getSiteInstance().isNull()) return;
    ProductCollector collector(true);
    createSite(m_database, &m_model, nullptr, ElementGeometry(), collector);
    writePropertyAndQuantitySets(m_model, m_info.get(), collector);
    collector.close();
  }

  // The project aggregates the site (or the facility), the site the facility.
  void linkSpatialStructure() {
    const VkDAIObjectId project = getProjectInstance();
    m_site = getSiteInstance();
    m_facility = getFacilityInstance();
    ContainmentRegistry& containment = getContainmentRegistry();
    if (m_site.isNull() && m_facility.isNull()) {
      // Passing true for anyStorey keeps createFacility from returning null for a plain building
      // without storeys, so the project gets a spatial child even when neither a site nor a
      // facility was exported.
      m_facility = createFacility(m_database, &m_model, createOriginLocalPlacement(&m_model), true);
      containment.addContainedInstance(project, m_facility);
    } else if (!m_site.isNull()) {
      containment.addContainedInstance(project, m_site);
      if (!m_facility.isNull()) {
        containment.addContainedInstance(m_site, m_facility);
        // The facility was placed without regard to the site, so its placement is put under the
        // site's here. Containment alone is a logical relation and does not link the two
        // placements.
        setPlacementRelTo(getObjectPlacement(m_facility), getObjectPlacement(m_site));
      }
    } else {
      containment.addContainedInstance(project, m_facility);
    }
  }

  // The facility wins whenever there is one; the site stands in for it otherwise.
  VkDAIObjectId topContainer() const { return m_facility.isNull() ? m_site : m_facility; }

  // The index keeps apart several relations derived from one element. The project information, for
  // example, uses 1 for the facility's containment and 2 for the site's.
  VkDAI::CompressedGUID elementPartGuid(const VkHvObjectId& element, std::int16_t index) const {
    const VkHvElementPtr opened = element.openAs<VkHvElement>();
    return getElementIndexedGuid(opened.get(), index);
  }

  void writeAssemblies() {
    InstanceIdSet& aggregatedParts = getAggregatedPartSet();
    for (const auto& [assemblyId, entry] : getAssemblyRegistry().entries()) {
      const VkDAIObjectId assembly = entry.getInstance();
      if (assembly.isNull()) continue;
      // Works on a copy, so that taking the assembly out of its own parts leaves the registry as
      // it was. Without the erase an assembly listed among its parts would aggregate itself.
      IdSet parts = entry.copyParts();
      parts.erase(assembly);
      if (parts.empty()) continue;
      const VkDAI::CompressedGUID guid = elementPartGuid(assemblyId, 1);
      // An IfcSystem groups its members without owning them, so they keep their placements. Any
      // other assembly aggregates its parts, and their placements are made relative to its own.
      if (isInstanceKindOf(assembly, VkIfc::kIfcSystem)) {
        createIfcRelAssignsToGroup(&m_model, guid, m_ownerHistory, VkString(), VkString(), toIdList(parts),
                                   nullptr, assembly);
      } else {
        aggregateInstances(&m_model, guid, assembly, toIdList(parts));
        placeAssemblyParts(m_model, getObjectPlacement(assembly), parts);
      }
      // Parts of systems are recorded here as well as aggregated ones.
      aggregatedParts.insert(parts.begin(), parts.end());
    }
  }

  void writeGroups() {
    GroupRegistry& groups = getGroupRegistry();
    for (const auto& [groupId, entry] : groups.entries()) {
      const VkDAIObjectId group = entry.getInstance();
      if (group.isNull()) continue;
      IdSet members = entry.getMembers();
      members.erase(group);
      const EntityTypeInfo entityType = entry.getEntityType();
      // A group with no members left, or with no entity type, is removed from the model instead of
      // being written empty. Clearing the instance in the registry keeps the entry from pointing
      // to a deleted id.
      if (members.empty() || entityType.isNull()) {
        deleteInstanceEverywhere(m_model, group);
        groups.setGroupInstance(groupId, VkDAIObjectId());
        continue;
      }
      // Furniture is a product and not an IfcGroup, so it cannot be the group of an
      // IfcRelAssignsToGroup and aggregates its members instead. The GlobalId is still derived
      // under the other relation's name.
      if (entityType.getEntity() == m_model.getEntityDefinition("IfcFurniture")) {
        createIfcRelAggregates(&m_model, getNamedInstanceGuid("IfcRelAssignsToGroup", group), m_ownerHistory,
                               VkString(), VkString(), group, toIdList(members));
      } else {
        createIfcRelAssignsToGroup(&m_model, elementPartGuid(groupId, 1), m_ownerHistory, VkString(),
                                   VkString(), toIdList(members), nullptr, group);
      }
    }
  }

  // Which container a product or space without storey goes to, with the
  // placement it is put under: the override's container, else the top one.
  // The site takes what is meant for it; everything else goes to the
  // facility, so that nothing stays uncontained.
  struct Target {
    VkDAIObjectId placement;
    bool toSite;
    VkDAIObjectId container;
  };
  // Without an override, container stays null and the top container supplies the placement. With
  // one, the placement is the override's, while toSite merely decides between site and facility:
  // an override that names neither, in a model with a facility, gives the facility as container
  // but keeps the override's placement as parent.
  Target targetOf(const VkDAIObjectId& instance) const {
    const InstanceElementMap& elements = getInstanceElementMap();
    const auto found = elements.find(instance);
    const VkHvElementPtr element =
        found == elements.end() ? VkHvElementPtr() : found->second.openAs<VkHvElement>();
    VkDAIObjectId container;
    if (element) getSpatialContainerOverride(*element, container);
    if (container.isNull()) return {getObjectPlacement(topContainer()), m_facility.isNull(), container};
    const bool toSite = isExactly(container, VkIfc::kIfcSite) || m_facility.isNull();
    return {getObjectPlacement(container), toSite, container};
  }

  void containIn(const IdSet& instances, const VkDAIObjectId& container, std::int16_t part) {
    // An IFC containment relation needs at least one element and a container, so nothing is
    // written when either is absent.
    if (instances.empty() || container.isNull()) return;
    createIfcRelContainedInSpatialStructure(
        &m_model, elementPartGuid(m_info ? m_info->objectId() : VkHvObjectId(), part), m_ownerHistory,
        VkString(), VkString(), toIdList(instances), container);
  }

  void containProductsWithoutStorey() {
    const std::vector<VkDAIObjectId> products =
        collectUncontainedInstances(getLevelRegistry().elementsWithoutLevel());
    IdSet inFacility, inSite;
    for (const VkDAIObjectId& product : products) {
      const Target target = targetOf(product);
      (target.toSite ? inSite : inFacility).insert(product);
      // No matrix is passed, so products keep their relative coordinates and just change parent.
      // Spaces, below, have theirs recomputed.
      relateToContainerPlacement(product, target.placement, nullptr);
    }
    containIn(inFacility, m_facility, 1);
    containIn(inSite, m_site, 2);
  }

  void aggregateSpacesWithoutStorey() {
    const std::vector<VkDAIObjectId> spaces =
        collectUncontainedInstances(getLevelRegistry().spacesWithoutLevel());
    IdSet inFacility, inSite;
    for (const VkDAIObjectId& space : spaces) {
      const Target target = targetOf(space);
      // The matrix must be the inverse of the very placement the space is put under. The
      // precomputed one fits the top container only, so an override's container needs its own.
      const VkGeMatrix3d inverse =
          target.container.isNull() ? m_inverseTop : getAbsolutePlacementMatrix(target.placement).inverse();
      (target.toSite ? inSite : inFacility).insert(space);
      relateToContainerPlacement(space, target.placement, &inverse);
    }
    // Spaces are spatial elements and are aggregated, not contained. They are therefore only
    // registered here, and writeSpatialAggregation puts them into the same relation as the
    // container's other children.
    ContainmentRegistry& containment = getContainmentRegistry();
    if (!inFacility.empty() && !m_facility.isNull())
      containment.addContainedInstances(m_facility, inFacility);
    if (!inSite.empty() && !m_site.isNull()) containment.addContainedInstances(m_site, inSite);
  }

  void writeSpatialAggregation() {
    const ContainmentRegistry& containment = getContainmentRegistry();
    for (const auto& [container, contained] : containment.contained()) {
      if (contained.empty()) continue;
      aggregateInstances(&m_model, containment.getRelationGuid(container), container, toIdList(contained));
    }
  }

  void writeProjectInformationPropertySets() {
    ProductCollector collector(true);
    // With a main instance set, the project information element stands for the facility while its
    // property sets are written. Without a facility none is set.
    if (!m_facility.isNull() && m_info) collector.setMainInstance(m_info->objectId(), m_facility);
    if (m_info) writePropertyAndQuantitySets(m_model, m_info.get(), collector);
    collector.close();
  }

  // One association per material and first element; the material is part of
  // the hashed text, so two materials of one element get two GlobalIds.
  void associateMaterial(const VkDAIObjectId& material, const VkArray<VkDAIObjectId>& related) {
    // The list must not be empty; the callers check that. For a material with handle 87 the hashed
    // text is the first element's GlobalId followed by ":87".
    const VkAnsiString text = getGlobalIdString(related[0]) +
                              VkAnsiString::formatted(":%lld", static_cast<long long>(material.getHandle()));
    createIfcRelAssociatesMaterial(
        &m_model, resolveGuidSource(makeProjectScopedGuidSource("IfcRelAssociatesMaterial", text)),
        m_ownerHistory, VkString(), VkString(), related, material);
  }

  void writeMaterialAssociations() {
    for (const auto& [usage, instances] : getMaterialUsageKeyCache().usages()) {
      if (!instances.empty()) associateMaterial(usage, toIdList(instances));
    }
    for (const auto& [material, instances] : getMaterialInstanceCache().entries()) {
      if (material.isNull()) continue;
      // Instances may have been deleted since they were registered, so this cache is filtered
      // first, and a material whose instances are all gone gets no association.
      const IdSet live = filterLiveInstances(IdSet(instances.begin(), instances.end()));
      if (!live.empty()) associateMaterial(material, toIdList(live));
    }
    for (const auto& [material, instances] : getMaterialAssociations()) {
      if (!instances.empty()) associateMaterial(material, toIdList(instances));
    }
  }

  void writeTypeRelations() {
    for (const auto& [type, occurrences] : getTypeAssociations()) {
      if (occurrences.empty()) continue;
      // A type may have tens of thousands of occurrences: one walk of its
      // set serves both.
      const VkArray<VkDAIObjectId> related = toIdList(occurrences);
      try {
        leaveTypeGivenKindsUnset(type, related);
        createIfcRelDefinesByType(&m_model, getNamedInstanceGuid("IfcRelDefinesByType", type), m_ownerHistory,
                                  VkString(), VkString(), related, type);
      } catch (const VkError& error) {
        // Any error that is not passed on here is reported once per occurrence, and the loop goes
        // on with the next type, so one bad type does not cost the others their relations.
        passOnOutOfMemory(error);
        const VkIfcInstancePtr typeObject = openInstance(type);
        for (const VkDAIObjectId& occurrence : occurrences) {
          const VkIfcInstancePtr instance = openInstance(occurrence);
          printMessage(L"\nWQ_IfcExport Error type relating %s with %s : %ls\n",
                       instance ? instance->typeName().c_str() : "",
                       typeObject ? typeObject->typeName().c_str() : "", error.description());
        }
      }
    }
  }

  void writeSharedTypePropertySets() {
    for (const auto& [typeId, sets] : getParameterPropertySetMap().entries()) {
      // Each property set in the first set gets its own relation to all instances in the second:
      // two property sets and five instances make two relations of five. Flagged entries are
      // skipped.
      if (sets.flag() || sets.secondSet().empty()) continue;
      for (const VkDAIObjectId& propertySet : sets.firstSet()) {
        createPropertyRelationIfAny(&m_model, generateGuid(), m_ownerHistory, VkString(), VkString(),
                                    toIdList(sets.secondSet()), propertySet);
      }
    }
  }

  void writeClassificationAssociations() {
    for (const auto& [reference, association] : getClassificationManager().getPendingAssociations()) {
      // The related instances can be empty because deleteInstanceEverywhere takes deleted groups
      // out of them.
      if (reference.isNull() || association.relatedInstances.empty()) continue;
      createIfcRelAssociatesClassification(&m_model, association.globalId, m_ownerHistory, association.name,
                                           VkString(), toIdList(association.relatedInstances), reference);
    }
  }

  VkHvDatabase& m_database;
  VkDAI::Model& m_model;
  VkDAIObjectId m_ownerHistory;
  VkHvElementPtr m_info;
  VkDAIObjectId m_site;
  VkDAIObjectId m_facility;
  VkGeMatrix3d m_inverseTop;
};

}  // namespace

void relateToContainerPlacement(const VkDAIObjectId& instance, const VkDAIObjectId& containerPlacement,
                                const VkGeMatrix3d* matrix) {
  VkDAI::Model* model = getIfcModel().get();
  const VkDAIObjectId placement = getObjectPlacement(instance);
  // The new placement replaces whatever the instance had, including none. The instance itself must
  // be open to writing, since a failed assignment is thrown as an error.
  if (placement.isNull() || !isExactly(placement, VkIfc::kIfcLocalPlacement)) {
    const VkDAIObjectId created =
        createLocalPlacementAt(model, containerPlacement, nullptr, nullptr, nullptr);
    const VkResult result = openInstance(instance)->putAttr(VkIfc::kObjectPlacement, created);
    if (result != eOk) throw VkError(result);
    return;
  }
  VkGeMatrix3d relative;
  if (matrix) {
    // Has to be computed before the parent changes, as the absolute matrix follows the parent
    // chain. With the container at x = 10 and the instance at x = 12, the inverse gives a relative
    // x of 2. A placement without parent uses its own matrix as it is.
    relative = getPlacementRelTo(placement).isNull() ? getPlacementInstanceMatrix(placement)
                                                     : *matrix * getAbsolutePlacementMatrix(placement);
  }
  setPlacementRelTo(placement, containerPlacement);
  // Without a matrix, relative is still the identity, so the old relative placement stays
  // untouched and only the parent is new.
  if (!relative.isEqualTo(VkGeMatrix3d(), VkGeTol(0.0, 0.0))) {
    const VkGePoint3d origin = relative.getCsOrigin();
    // Z and X axes are enough, since IFC derives Y from them.
    const VkGeVector3d axis = relative.getCsZAxis(), refDirection = relative.getCsXAxis();
    setRelativePlacement(placement, createPlacement3D(model, &origin, &axis, &refDirection));
  }
}

// The database and the model of the run must already be set, as both are dereferenced here. The
// working object lives for this one call, so no site, facility or matrix carries over to another
// run.
void createFinalRelations() {
  FinalRelations(*getDatabase(), *getIfcModel()).run();
}

}  // namespace WQ_IFCEXPORT
