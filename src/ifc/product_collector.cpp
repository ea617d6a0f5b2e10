/*
 * Collects the instances made during an export step and, on closing, hands the registered elements
 * and type objects to the property set writers. Adding a product, space or annotation first deals
 * with its level and then goes through addContained, which stores the instance, its extrusion
 * record and its element link. Created instances travel up the parent chain, whereas links, type
 * objects and extrusion records stay with the collector that received them. Anything registered
 * after closing gets no property sets from this collector.
 */
#include "ifc/product_collector.h"

#include <exception>

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_family.h"
#include "ifc/element_instance_registry.h"
#include "ifc/type_object_cache.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

ProductCollector::ProductCollector(bool containInLevel)
    : m_containInLevel(containInLevel), m_uncaughtAtStart(std::uncaught_exceptions()), m_parent(nullptr) {}

ProductCollector::ProductCollector(ChildOf child) : ProductCollector(child, child.parent.m_containInLevel) {}

// addCreated follows the stored parent pointer, so the parent must stay alive for as long as
// instances are added to the child.
ProductCollector::ProductCollector(ChildOf child, bool containInLevel)
    : m_containInLevel(containInLevel),
      m_uncaughtAtStart(std::uncaught_exceptions()),
      m_parent(&child.parent) {}

ProductCollector::~ProductCollector() {
  // The count is compared with the one at the start, not with zero: a collector opened during the
  // handling of one unwinding error starts at 1 and still closes normally at 1, but skips writing
  // at 2.
  if (m_closed || std::uncaught_exceptions() > m_uncaughtAtStart) return;
  try {
    close();
  } catch (...) {
    // A destructor must not throw; callers that want the error call close().
  }
}

void ProductCollector::close() {
  if (m_closed) return;
  // Set before the writing, so that if a writer throws out of close(), the destructor does not
  // start the writing a second time.
  m_closed = true;
  writePropertySets();
}

namespace {

PropertySetWriters& registeredWriters() {
  // Both function pointers are null until setPropertySetWriters replaces them, which is why each
  // is tested before its call.
  static PropertySetWriters writers;
  return writers;
}

}  // namespace

void setPropertySetWriters(const PropertySetWriters& writers) {
  registeredWriters() = writers;
}

void ProductCollector::writePropertySets() {
  const PropertySetWriters& write = registeredWriters();
  const VkSmartPtr<VkDAI::Model> model = getIfcModel();
  for (const auto& [elementId, instances] : m_elementInstances) {
    const VkRxObjectPtr object = elementId.openObject();
    const auto element = VkHvElement::cast(object.get());
    // An id that no longer opens to an element is passed over, and the remaining elements are
    // still written.
    if (element && write.element) write.element(model.get(), element.get(), instances);
  }
  // The key pairs the type element with its entity, so a type element exported as two entities is
  // written twice, once with each type object and its occurrences.
  for (const auto& [key, entry] : m_typeObjects) {
    const VkRxObjectPtr object = key.first.openObject();
    const auto symbol = VkHvSymbol::cast(object.get());
    if (symbol && write.type) write.type(model.get(), symbol.get(), entry.occurrences, entry.typeObject);
  }
}

// Ancestors receive the instance in m_children, which keeps their getFirstInstance limited to
// their own. Each one's cached list must be dropped as well, because getAllInstances includes
// descendants: an addition to a grandchild outdates three lists.
void ProductCollector::addCreated(const VkDAIObjectId& instance) {
  m_created.insert(instance);
  forgetAllInstances();
  for (ProductCollector* ancestor = m_parent; ancestor; ancestor = ancestor->m_parent) {
    ancestor->m_children.insert(instance);
    ancestor->forgetAllInstances();
  }
}

void ProductCollector::registerExportedElement(const VkHvObjectId& element, const VkDAIObjectId& instance,
                                               const EntityTypeInfo* entityType) {
  // Annotations arrive with a null element and stop here, so they are collected but get no element
  // link and no property sets.
  if (element.isNull() || instance.isNull()) return;
  m_elementInstances[element].insert(instance);
  // A later instance of an element registered before is still indexed by
  // its element; the registry indexes only the first.
  if (!getExportedElementRegistry().set(element, instance, entityType))
    getInstanceElementMap().try_emplace(instance, element);
}

// Callers with a level have already placed the instance in it; this shared part lists only those
// without one. An instance is listed when hasLevel is false and both contain and m_containInLevel
// are true.
void ProductCollector::addContained(const VkHvObjectId& element, const VkDAIObjectId& instance, bool hasLevel,
                                    const ExtrusionDataPtr& extrusion, bool contain, NoLevelSet noLevel,
                                    const EntityTypeInfo* entityType) {
  addCreated(instance);
  // A later record for the same instance replaces the earlier one, while an empty record leaves it
  // in place.
  if (extrusion) m_extrusionData.insert_or_assign(instance, extrusion);
  if (!hasLevel && contain && m_containInLevel) {
    LevelRegistry& levels = getLevelRegistry();
    (noLevel == NoLevelSet::kSpaces ? levels.spacesWithoutLevel() : levels.elementsWithoutLevel())
        .insert(instance);
  }
  registerExportedElement(element, instance, entityType);
}

void ProductCollector::addProduct(const VkHvObjectId& element, const VkDAIObjectId& instance,
                                  const VkLevelInfoPtr& level, const ExtrusionDataPtr& extrusion,
                                  bool contain, const EntityTypeInfo* entityType) {
  if (contain && level && m_containInLevel) level->addContainedElement(instance);
  addContained(element, instance, level != nullptr, extrusion, contain, NoLevelSet::kElements, entityType);
}

void ProductCollector::addProductOnLevel(const VkHvObjectId& element, const VkDAIObjectId& instance,
                                         const ElementLevelReference& level,
                                         const ExtrusionDataPtr& extrusion, bool contain,
                                         const EntityTypeInfo* entityType) {
  // The record decides whether there is a level, although the containment goes by levelId. A level
  // id without a record therefore puts the product among those without a level.
  const bool hasLevel = level.levelInfo != nullptr;
  if (contain && hasLevel && m_containInLevel) {
    getLevelRegistry().addContainedElementToLevel(instance, level.levelId);
  }
  addContained(element, instance, hasLevel, extrusion, contain, NoLevelSet::kElements, entityType);
}

void ProductCollector::addSpace(const VkHvObjectId& element, const VkDAIObjectId& instance,
                                const VkLevelInfoPtr& level, const ExtrusionDataPtr& extrusion, bool contain,
                                const EntityTypeInfo* entityType) {
  // Spaces are aggregated under their storey, not contained in it.
  if (contain && level && m_containInLevel) level->addSecondaryElement(instance);
  addContained(element, instance, level != nullptr, extrusion, contain, NoLevelSet::kSpaces, entityType);
}

void ProductCollector::addAnnotation(const VkDAIObjectId& instance, const VkLevelInfoPtr& level,
                                     bool contain) {
  if (contain && level && m_containInLevel) level->addContainedElement(instance);
  addContained(VkHvObjectId(), instance, level != nullptr, nullptr, contain, NoLevelSet::kElements, nullptr);
}

void ProductCollector::addElementInstance(const VkHvObjectId& element, const VkDAIObjectId& instance,
                                          const EntityTypeInfo* entityType) {
  // Inserted directly because addCreated would also pass the instance to the ancestors.
  m_created.insert(instance);
  forgetAllInstances();
  registerExportedElement(element, instance, entityType);
}

// The main instance is kept apart from m_created, so getFirstInstance does not return it. A second
// call replaces it, but the element link made by the first call remains.
void ProductCollector::setMainInstance(const VkHvObjectId& element, const VkDAIObjectId& instance) {
  registerExportedElement(element, instance, nullptr);
  m_mainInstance = instance;
  forgetAllInstances();
}

void ProductCollector::setSiteInstance(const VkHvObjectId& element, const VkDAIObjectId& instance) {
  registerExportedElement(element, instance, nullptr);
  m_siteInstance = instance;
  forgetAllInstances();
}

// Only the link is made: the instance does not appear in getAllInstances and does not count for
// isEmpty.
void ProductCollector::registerElementIfAny(const VkHvElement* element, const VkDAIObjectId& instance) {
  if (element) registerExportedElement(element->objectId(), instance, nullptr);
}

void ProductCollector::addTypeObject(const VkHvObjectId& typeElement, const EntityTypeInfo& entityType,
                                     const VkDAIObjectId& typeObject, const InstanceSet& occurrences) {
  if (typeElement.isNull() || typeObject.isNull()) return;
  // An existing entry is kept whole, so occurrences given with a repeated key are not merged into
  // it.
  const bool added =
      m_typeObjects
          .try_emplace(TypeObjectKey(typeElement, entityType), TypeObjectEntry{typeObject, occurrences})
          .second;
  // The test covers this collector alone; two collectors that register the same key both pass it
  // to the cache.
  if (added) getTypeObjectCache().add(typeElement, entityType, typeObject);
}

void ProductCollector::addTypeOccurrences(const VkHvObjectId& typeElement, const EntityTypeInfo& entityType,
                                          const VkDAIObjectId& typeObject,
                                          const VkArray<VkDAIObjectId>& occurrences) {
  // Building the set drops repeated occurrences.
  addTypeObject(typeElement, entityType, typeObject, InstanceSet(occurrences.begin(), occurrences.end()));
}

ExtrusionDataPtr ProductCollector::findExtrusionData(const VkDAIObjectId& instance) const {
  const auto found = m_extrusionData.find(instance);
  return found == m_extrusionData.end() ? nullptr : found->second;
}

const VkArray<VkDAIObjectId>& ProductCollector::getAllInstances() const {
  if (m_allInstances) return *m_allInstances;
  // The size only reserves room, since the ids are appended afterwards. The 2 is for the site and
  // main instances: 3 created and 4 children reserve 9.
  VkArray<VkDAIObjectId> all(static_cast<unsigned>(m_created.size() + m_children.size() + 2));
  for (const VkDAIObjectId& id : m_created) all.append(id);
  for (const VkDAIObjectId& id : m_children) all.append(id);
  if (!m_siteInstance.isNull()) all.append(m_siteInstance);
  if (!m_mainInstance.isNull()) all.append(m_mainInstance);
  return m_allInstances.emplace(std::move(all));
}

VkDAIObjectId ProductCollector::getFirstInstance() const {
  return m_created.empty() ? VkDAIObjectId() : m_created.front();
}

// Registered type objects do not count, so a collector holding nothing else is still empty.
bool ProductCollector::isEmpty() const {
  return m_created.empty() && m_children.empty() && m_siteInstance.isNull() && m_mainInstance.isNull();
}

}  // namespace WQ_IFCEXPORT
