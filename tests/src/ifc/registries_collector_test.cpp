// The export-wide registries and the product collector that fills them.

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "ifc/assembly_group_registries.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_properties.h"
#include "ifc/element_instance_registry.h"
#include "ifc/level_registry.h"
#include "ifc/product_collector.h"
#include "ifc/type_object_cache.h"
#include "run/export_state.h"
#include "src/ifc/hv_test_model.h"
#include "src/ifc/ifc_test_model.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// Checks what the export-wide registries keep when they are filled directly or through a
// ProductCollector: which of several instances, choices or GUIDs wins, and in which order the
// results come back. Instances added to a collector go on into the element registry, the instance
// index and, where asked for, a level, and they show in the lists of the collectors above it. Some
// tests compare the whole content of a shared registry, so they need one without leftovers from an
// earlier test. Nested collectors are closed from the innermost outwards.
class RegistriesTest : public ::testing::Test {
 protected:
  VkDAIObjectId wall() { return m.wallInstance(); }
  // Each call writes another wall with its own GUID, while wall() hands back the one held by the
  // fixture. The tests that compare orders count on walls made later having higher ids.
  VkDAIObjectId newWall() {
    return createIfcWall(m.model(), nullptr, m.nextGuid(), m.ownerHistory(), {}, {}, L"");
  }
  // Entity and type entity are fixed here, so two choices differ in nothing but the predefined
  // type, which is what the cache tests vary.
  EntityTypeInfo wallChoice(const char* predefined) {
    return EntityTypeInfo(m.model()->getEntityDefinition("IfcWall"),
                          m.model()->getEntityDefinition("IfcWallType"), predefined, m.model());
  }

  IfcTestModel m{VkDAI::kIfc4};
  HvTestModel hv;
};

TEST_F(RegistriesTest, TheFirstInstanceOfAnElementStaysAndItsChoiceIsFilledInLater) {
  ElementInstanceRegistry& registry = getExportedElementRegistry();
  const VkHvObjectId a = hv.add(L"A")->objectId();
  const VkHvObjectId b = hv.add(L"B")->objectId();
  const VkDAIObjectId first = newWall();
  const VkDAIObjectId second = newWall();
  // A null choice registers the instance alone and leaves the element's choice open for a later
  // call.
  registry.set(a, first, nullptr);
  const EntityTypeInfo choice = wallChoice("STANDARD");
  // Instance and choice are decided separately: this call loses on the instance, as first is
  // already there, but its STANDARD fills the open choice.
  registry.set(a, second, &choice);
  EXPECT_EQ(registry.find(a), first);
  ASSERT_NE(registry.findEntityType(a), nullptr);
  EXPECT_EQ(registry.findEntityType(a)->getPredefinedType(), VkAnsiString("STANDARD"));
  // Two elements of one instance: the index keeps the first.
  registry.set(b, first, nullptr);
  EXPECT_EQ(getInstanceElementMap().at(first), a);
  // An element that was never registered gives a null id, not an exception.
  EXPECT_TRUE(registry.find(hv.add(L"C")->objectId()).isNull());
}

// An instance deleted from the model is forgotten and replaced: the element
// then takes the next instance registered for it, and keeps the entity
// choice of its first registration.
TEST_F(RegistriesTest, AForgottenElementTakesTheNextInstanceAndKeepsItsChoice) {
  ElementInstanceRegistry registry;
  const VkHvObjectId a = hv.add(L"A")->objectId();
  const VkDAIObjectId first = newWall();
  const VkDAIObjectId second = newWall();
  const EntityTypeInfo choice = wallChoice("STANDARD");
  const EntityTypeInfo later = wallChoice("PARTITIONING");
  // The result of set() tells whether the instance was taken: true here and after forget(), false
  // once the element has an instance again.
  EXPECT_TRUE(registry.set(a, first, &choice));
  // Forgetting drops the instance from find() and entries() but leaves the choice, so the
  // PARTITIONING offered with the second wall comes too late.
  registry.forget(a);
  EXPECT_TRUE(registry.find(a).isNull());
  EXPECT_TRUE(registry.entries().empty());
  ASSERT_NE(registry.findEntityType(a), nullptr);
  EXPECT_TRUE(registry.set(a, second, &later));
  EXPECT_FALSE(registry.set(a, first, nullptr));
  EXPECT_EQ(registry.find(a), second);
  // The refused third registration leaves no trace: one pair remains, with the replacement.
  EXPECT_EQ(registry.entries(), (std::vector<std::pair<VkHvObjectId, VkDAIObjectId>>{{a, second}}));
  EXPECT_EQ(registry.findEntityType(a)->getPredefinedType(), VkAnsiString("STANDARD"));
}

// The registry indexes only an element's first instance; the collector
// indexes each instance it is given by its element.
TEST_F(RegistriesTest, EveryInstanceACollectorRegistersIsIndexedByItsElement) {
  const VkHvObjectId a = hv.add(L"A")->objectId();
  const VkDAIObjectId first = newWall();
  const VkDAIObjectId second = newWall();
  ProductCollector collector(true);
  collector.addProduct(a, first, nullptr, nullptr, false, nullptr);
  collector.addProduct(a, second, nullptr, nullptr, false, nullptr);
  // Two instances now lead to one element in the index, while the way back from the element leads
  // to the first of them only.
  EXPECT_EQ(getExportedElementRegistry().find(a), first);
  EXPECT_EQ(getInstanceElementMap().at(first), a);
  EXPECT_EQ(getInstanceElementMap().at(second), a) << "a later instance through the collector";
  collector.close();
}

// The registries are hashed, yet what is written from them follows the ids:
// the material property sets by element, the storey members by instance.
TEST_F(RegistriesTest, EntriesAndStoreyMembersComeInIdOrderWhateverTheOrderOfRegistration) {
  std::vector<VkHvObjectId> elements;
  std::vector<VkDAIObjectId> instances;
  for (const wchar_t* name : {L"A", L"B", L"C", L"D"}) {
    elements.push_back(hv.add(name)->objectId());
    instances.push_back(newWall());
  }
  ElementInstanceRegistry registry;
  VkLevelInfo level;
  // The indices are out of order and name 2 twice, so the loop tests both the sorting and that a
  // repeat adds neither an entry nor a member.
  for (const std::size_t i : {2u, 0u, 3u, 1u, 2u}) {
    registry.set(elements[i], instances[i], nullptr);
    level.addContainedElement(instances[i]);
  }
  // Forgetting concerns the registry alone. The level still holds the fourth wall, hence three
  // entries but four members below.
  registry.forget(elements[3]);
  const std::vector<std::pair<VkHvObjectId, VkDAIObjectId>> expected = {
      {elements[0], instances[0]}, {elements[1], instances[1]}, {elements[2], instances[2]}};
  EXPECT_EQ(registry.entries(), expected);
  EXPECT_TRUE(registry.find(elements[3]).isNull());
  EXPECT_EQ(level.containedElements(), StoreyMemberSet(instances.begin(), instances.end()));
  // Equality of two sets need not say anything about iteration order, so the members are copied to
  // a vector and compared with the walls in the order they were made.
  EXPECT_EQ(std::vector<VkDAIObjectId>(level.containedElements().begin(), level.containedElements().end()),
            instances);
}

TEST_F(RegistriesTest, TypeObjectKeysIgnoreLetterCase) {
  TypeObjectCache& cache = getTypeObjectCache();
  const VkHvObjectId type = hv.add(L"T")->objectId();
  const VkDAIObjectId first = newWall();
  const VkDAIObjectId second = newWall();
  cache.add(type, wallChoice("NOTDEFINED"), first);
  // This key equals the one before except for case, so the first wall stays. The second can still
  // be stored under USERDEFINED, because being refused under one key does not bar it from another.
  cache.add(type, wallChoice("notdefined"), second);
  cache.add(type, wallChoice("USERDEFINED"), second);
  EXPECT_EQ(cache.find(type, wallChoice("NotDefined")), first);
  EXPECT_EQ(cache.find(type, wallChoice("USERDEFINED")), second);
  // An empty choice matches no key, even though the type element itself has entries.
  EXPECT_TRUE(cache.find(type, EntityTypeInfo()).isNull());
  // The reverse lookup gives the name of the type entity, not that of the occurrence entity
  // IfcWall.
  EXPECT_EQ(cache.findKey(first).typeEntityName, VkAnsiString("IfcWallType"));
  // For an instance that is not in the cache the key comes back with a null element id, which
  // callers have to test.
  EXPECT_TRUE(cache.findKey(m.ownerHistory()).typeElementId.isNull());
  EXPECT_TRUE(cache.hasTypeObject(type));
}

TEST_F(RegistriesTest, AssembliesAndGroupsTakeOnlyProductsAndGroups) {
  AssemblyRegistry& assemblies = getAssemblyRegistry();
  const VkHvObjectId assembly = hv.add(L"Assembly")->objectId();
  {
    ProductCollector collector(true);
    // A property value is an instance but not a product. It gets into the collector, yet
    // addParts() finds nothing to take and makes no entry, not even an empty one.
    collector.addElementInstance(hv.add(L"P")->objectId(),
                                 createIfcPropertySingleValue(m.model(), L"P", L"", VkRxValue(1.0), {}),
                                 nullptr);
    assemblies.addParts(assembly, collector);
    EXPECT_EQ(assemblies.find(assembly), nullptr);
    collector.addProduct(hv.add(L"W")->objectId(), wall(), nullptr, nullptr, false, nullptr);
    // The same collector now holds the property and the wall; only the wall becomes a part.
    assemblies.addParts(assembly, collector);
    collector.close();
  }
  ASSERT_NE(assemblies.find(assembly), nullptr);
  EXPECT_EQ(assemblies.find(assembly)->copyParts(), std::set<VkDAIObjectId>({wall()}));
  // Having parts does not give an assembly an instance of its own.
  EXPECT_TRUE(assemblies.find(assembly)->getInstance().isNull());

  GroupRegistry& groups = getGroupRegistry();
  const VkHvObjectId group = hv.add(L"Group")->objectId();
  // The entity type may be known before the group is written. The entry then exists with a null
  // instance, and setGroupInstance() completes it without losing the type.
  groups.setGroupEntityType(group, wallChoice("STANDARD"));
  EXPECT_TRUE(groups.find(group)->getInstance().isNull());
  const GroupEntry entry = groups.setGroupInstance(group, wall());
  EXPECT_EQ(entry.getInstance(), wall());
  EXPECT_EQ(entry.getEntityType().getPredefinedType(), VkAnsiString("STANDARD"));
}

TEST_F(RegistriesTest, AContainerKeepsItsFirstRelationGuid) {
  ContainmentRegistry& containment = getContainmentRegistry();
  containment.setRelationGuid(wall(), m.nextGuid());
  const VkDAI::CompressedGUID first = containment.getRelationGuid(wall());
  containment.setRelationGuid(wall(), m.nextGuid());
  EXPECT_EQ(containment.getRelationGuid(wall()), first);
  // Asking for an unknown container gives an invalid GUID and does not create one.
  EXPECT_FALSE(containment.getRelationGuid(m.ownerHistory()).isValid());
}

TEST_F(RegistriesTest, CollectorsPassInstancesUpAndContainThem) {
  const VkHvObjectId element = hv.add(L"E")->objectId();
  const VkLevelInfoPtr level = std::make_shared<VkLevelInfo>();
  const VkDAIObjectId onLevel = newWall();
  const VkDAIObjectId part = newWall();
  ProductCollector top(true);
  {
    // Three collectors deep, so that an instance added to the innermost has to pass through one
    // that adds nothing itself.
    ProductCollector middle(ProductCollector::ChildOf{top});
    ProductCollector inner(ProductCollector::ChildOf{middle});
    inner.addProduct(element, part, nullptr, nullptr, true, nullptr);
    // The repeated call must not list the part twice.
    inner.addProduct(element, part, nullptr, nullptr, true, nullptr);
    // The part is visible above before inner is closed. getFirstInstance() looks at a collector's
    // own instances only, so for middle it stays null.
    EXPECT_EQ(middle.getAllInstances(), VkArray<VkDAIObjectId>({part}));
    EXPECT_TRUE(middle.getFirstInstance().isNull());
    inner.close();
    middle.close();
  }
  top.addProduct(element, onLevel, level, nullptr, true, nullptr);
  // The part was added first, but onLevel was made first and has the lower id, so it leads the
  // list.
  EXPECT_EQ(top.getAllInstances(), VkArray<VkDAIObjectId>({onLevel, part}));
  EXPECT_EQ(level->containedElements(), StoreyMemberSet({onLevel}));
  // Both products asked to be contained. The one given a level went into that level, the one
  // without went into the registry's set of elements without level.
  EXPECT_EQ(getLevelRegistry().elementsWithoutLevel(), StoreyMemberSet({part}));
  // The part reached the registry first, through inner, so the later product of the same element
  // does not replace it.
  EXPECT_EQ(getExportedElementRegistry().find(element), part);
  top.close();
}

// Instances mostly come in the order they were made, but not always (a host
// adds its parts' instances after its own, a type its earlier occurrences):
// the lists stay in id order without repeats either way.
TEST_F(RegistriesTest, ACollectorListsItsOwnAndItsChildrensInstancesInIdOrderWithoutRepeats) {
  const VkHvObjectId element = hv.add(L"E")->objectId();
  std::vector<VkDAIObjectId> own, below;
  for (int i = 0; i < 4; ++i) own.push_back(newWall());
  for (int i = 0; i < 4; ++i) below.push_back(newWall());
  ProductCollector top(false);
  ProductCollector inner(ProductCollector::ChildOf{top});
  // Indices 0 and 2 come twice. For the walls below, 3 - i turns the order round: 1, 3, 0, 3, 2,
  // 1.
  for (const std::size_t i : {2u, 0u, 3u, 0u, 1u, 2u}) {
    top.addProduct(element, own[i], nullptr, nullptr, false, nullptr);
    // The same instance is added in two ways in a row and must still be listed once.
    inner.addElementInstance(element, below[3 - i], nullptr);
    inner.addProduct(element, below[3 - i], nullptr, nullptr, false, nullptr);
  }
  // First means lowest id, not first added: own[2] and below[1] went in first.
  EXPECT_EQ(top.getFirstInstance(), own[0]);
  EXPECT_EQ(inner.getFirstInstance(), below[0]);
  std::vector<VkDAIObjectId> all = own;
  all.insert(all.end(), below.begin(), below.end());
  EXPECT_EQ(top.getAllInstances(), VkArray<VkDAIObjectId>(all));
  EXPECT_EQ(inner.getAllInstances(), VkArray<VkDAIObjectId>(below));
  inner.close();
  top.close();
}

// The list is kept between additions; each way of adding, here or in a
// collector below, must make the next request see what was added.
TEST_F(RegistriesTest, TheListOfAllInstancesFollowsEveryAddition) {
  const VkHvObjectId element = hv.add(L"E")->objectId();
  // The order of these declarations fixes the id order own, registered, below, site, main, on
  // which the expected lists rest.
  const VkDAIObjectId own = newWall(), registered = newWall(), below = newWall();
  const VkDAIObjectId site = newWall(), main = newWall();
  ProductCollector top(true);
  ProductCollector middle(ProductCollector::ChildOf{top});
  ProductCollector inner(ProductCollector::ChildOf{middle});
  // Asking before anything is added makes the collectors build their lists, so that a list not
  // renewed later would show up as empty.
  const VkArray<VkDAIObjectId> before = top.getAllInstances();
  EXPECT_TRUE(middle.getAllInstances().isEmpty());
  // Each step pairs one way of adding with the full list top must give afterwards. The second adds
  // two levels down, so the change has to reach top through middle.
  const std::vector<std::pair<std::function<void()>, VkArray<VkDAIObjectId>>> steps = {
      {[&] { top.addProduct(element, own, nullptr, nullptr, false, nullptr); }, {own}},
      {[&] { inner.addProduct(element, below, nullptr, nullptr, false, nullptr); }, {own, below}},
      {[&] { top.addElementInstance(element, registered, nullptr); }, {own, registered, below}},
      {[&] { top.setSiteInstance(element, site); }, {own, registered, below, site}},
      {[&] { top.setMainInstance(element, main); }, {own, registered, below, site, main}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i].first();
    EXPECT_EQ(top.getAllInstances(), steps[i].second) << "after step " << i;
  }
  // Additions travel upwards only: what was added to top does not appear in middle.
  EXPECT_EQ(middle.getAllInstances(), VkArray<VkDAIObjectId>({below}));
  EXPECT_TRUE(before.isEmpty());  // a copy keeps what it was given
  inner.close();
  middle.close();
  top.close();
}

TEST_F(RegistriesTest, PartsOfAHostThatContainsThemAreNotContainedThemselves) {
  const VkHvObjectId panel = hv.add(L"Panel")->objectId();
  const VkLevelInfoPtr level = std::make_shared<VkLevelInfo>();
  ProductCollector host(true);
  // The second argument false switches containment off for this collector, although its products
  // ask for it in their own calls.
  ProductCollector parts(ProductCollector::ChildOf{host}, false);
  const VkDAIObjectId withoutLevel = newWall();
  const VkDAIObjectId withLevel = newWall();
  parts.addProduct(panel, withoutLevel, nullptr, nullptr, true, nullptr);
  parts.addProduct(panel, withLevel, level, nullptr, true, nullptr);
  // Without that switch the first wall would be listed here and the second in its level.
  EXPECT_TRUE(getLevelRegistry().elementsWithoutLevel().empty());
  EXPECT_TRUE(level->containedElements().empty());
  // A level the registry does not hold contains nothing.
  host.addProductOnLevel(panel, newWall(), ElementLevelReference{hv.add(L"L")->objectId(), level}, nullptr,
                         true, nullptr);
  // The host does contain its products, so it is the level's id, absent from the level registry,
  // that keeps the passed level info empty.
  EXPECT_TRUE(level->containedElements().empty());
  parts.close();
  host.close();
}

TEST_F(RegistriesTest, TheFirstTypeObjectOfATypeAndEntityStays) {
  const VkHvObjectId type = hv.add(L"T")->objectId();
  const VkDAIObjectId first = newWall();
  const VkDAIObjectId second = newWall();
  ProductCollector collector(true);
  collector.addTypeObject(type, wallChoice("STANDARD"), first, {wall()});
  // Another predefined type for the same element, given as occurrences: the lookup for SOLIDWALL
  // stays null afterwards. The wall is named twice, which must do no harm.
  collector.addTypeOccurrences(type, wallChoice("SOLIDWALL"), second, {wall(), wall()});
  EXPECT_EQ(getTypeObjectCache().find(type, wallChoice("STANDARD")), first);
  EXPECT_TRUE(getTypeObjectCache().find(type, wallChoice("SOLIDWALL")).isNull());
  // A site instance is accepted with a null element id.
  collector.setSiteInstance(VkHvObjectId(), m.ownerHistory());
  EXPECT_FALSE(collector.isEmpty());
  collector.close();
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
