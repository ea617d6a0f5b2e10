// Inverse attributes: answered from the forward references as they are
// written, kept for deleted instances until recalcInverseAttributes.

#include <gtest/gtest.h>

#include "platform/dai/dai_test_support.h"

namespace VkDAI {
namespace {

using test::add;

// Every query of these histories also checks the yes-or-no answer against
// the list, which the live instances must agree with.
VkArray<VkDAIObjectId> inverse(const VkDAIObjectId& id, const char* name) {
  VkArray<VkDAIObjectId> ids;
  const VkSmartPtr<VkIfcInstance> instance = id.openObject(0, true);
  EXPECT_TRUE(instance->getAttr(name).getValue(ids)) << name;
  const InverseAttribute* attribute = instance->getInstanceType()->findInverse(name);
  EXPECT_EQ(id.database()->hasInverse(id, attribute->id()), id.isValid() && !ids.isEmpty()) << name;
  return ids;
}

class Inverses : public ::testing::TestWithParam<SchemaId> {
 protected:
  void SetUp() override {
    file = test::newFile(GetParam());
    m = file->getModel().get();
    const VkDAIObjectId origin = add(*m, "IfcCartesianPoint", {{"Coordinates", VkArray<double>{0., 0., 0.}}});
    axes = add(*m, "IfcAxis2Placement3D", {{"Location", origin}});
  }
  VkDAIObjectId placement(const VkDAIObjectId& parent) {
    return add(*m, "IfcLocalPlacement", {{"PlacementRelTo", parent}, {"RelativePlacement", axes}});
  }
  VkIfcFilePtr file;
  Model* m = nullptr;
  VkDAIObjectId axes;
};

TEST_P(Inverses, PlacementsKnowTheirProductsAndChildren) {
  const VkDAIObjectId root = placement(VkDAIObjectId());
  const VkDAIObjectId child = placement(root);
  const VkDAIObjectId orphan = placement(VkDAIObjectId());
  const VkDAIObjectId wall = add(*m, "IfcWall", {{"ObjectPlacement", child}});
  const VkDAIObjectId slab = add(*m, "IfcSlab", {{"ObjectPlacement", child}});
  EXPECT_EQ(m->recalcInverseAttributes(), eOk);
  EXPECT_EQ(inverse(child, "placesobject"), (VkArray<VkDAIObjectId>{wall, slab}));
  EXPECT_EQ(inverse(root, "ReferencedByPlacements"), (VkArray<VkDAIObjectId>{child}));
  EXPECT_TRUE(inverse(root, "PlacesObject").isEmpty());
  EXPECT_TRUE(inverse(orphan, "placesobject").isEmpty());
  EXPECT_TRUE(inverse(orphan, "referencedbyplacements").isEmpty());
}

TEST_P(Inverses, AnswerDuringTheRunWithoutRecalculation) {
  const VkDAIObjectId whole = add(*m, "IfcBuilding");
  const VkDAIObjectId part = add(*m, "IfcBuildingStorey");
  EXPECT_TRUE(inverse(whole, "IsDecomposedBy").isEmpty());
  const VkDAIObjectId rel = add(
      *m, "IfcRelAggregates", {{"RelatingObject", whole}, {"RelatedObjects", VkArray<VkDAIObjectId>{part}}});
  EXPECT_EQ(inverse(whole, "isdecomposedby"), (VkArray<VkDAIObjectId>{rel}));
  EXPECT_EQ(inverse(part, "Decomposes"), (VkArray<VkDAIObjectId>{rel}));
  // Rewriting the reference moves the inverse with it.
  const VkDAIObjectId other = add(*m, "IfcBuildingStorey");
  VkSmartPtr<VkIfcInstance>(rel.openObject())->putAttr(VkIfc::kRelatedObjects, VkArray<VkDAIObjectId>{other});
  EXPECT_TRUE(inverse(part, "Decomposes").isEmpty());
  EXPECT_EQ(inverse(other, "Decomposes"), (VkArray<VkDAIObjectId>{rel}));
  // An instance that was never appended is no source.
  VkSmartPtr<VkIfcInstance> pending = m->createEntityInstance("IfcRelAggregates");
  pending->putAttr(VkIfc::kRelatingObject, whole);
  EXPECT_EQ(inverse(whole, "IsDecomposedBy"), (VkArray<VkDAIObjectId>{rel}));
}

TEST_P(Inverses, DeletedSourcesCountUntilRecalculated) {
  const VkDAIObjectId root = placement(VkDAIObjectId());
  const VkDAIObjectId orphan = placement(root);
  m->recalcInverseAttributes();
  ASSERT_EQ(m->deleteInstance(orphan), eOk);
  // As computed before the deletion, so a one-pass clean-up keeps the root.
  const VkArray<VkDAIObjectId> stale = inverse(root, "referencedbyplacements");
  ASSERT_EQ(stale, (VkArray<VkDAIObjectId>{orphan}));
  EXPECT_TRUE(stale[0].isErased());
  m->recalcInverseAttributes();
  EXPECT_TRUE(inverse(root, "referencedbyplacements").isEmpty());
}

TEST_P(Inverses, SelectAttributesAndInverseOfDeletedTarget) {
  const VkDAIObjectId material = add(*m, "IfcMaterial", {{"Name", VkAnsiString("Concrete")}});
  const VkDAIObjectId wall = add(*m, "IfcWall");
  const VkDAIObjectId rel =
      add(*m, "IfcRelAssociatesMaterial",
          {{"RelatedObjects", VkArray<VkDAIObjectId>{wall}}, {"RelatingMaterial", material}});
  EXPECT_EQ(inverse(wall, "HasAssociations"), (VkArray<VkDAIObjectId>{rel}));
  // RelatingMaterial is a select; the material sees the relation through it.
  const char* name = GetParam() == kIfc2x3 ? nullptr : "AssociatedTo";
  if (name) {
    EXPECT_EQ(inverse(material, name), (VkArray<VkDAIObjectId>{rel}));
  }
  m->deleteInstance(wall);
  EXPECT_EQ(inverse(wall, "HasAssociations"), (VkArray<VkDAIObjectId>{rel}));
}

// The index keeps every entry it was ever given; these are the histories
// whose entries a query must not count, or count once.
TEST_P(Inverses, OverwrittenRepeatedAndErasedSourcesAcrossRecalculations) {
  const VkDAIObjectId whole = add(*m, "IfcBuilding");
  const VkDAIObjectId a = add(*m, "IfcBuildingStorey"), b = add(*m, "IfcBuildingStorey");
  auto aggregate = [&](const VkArray<VkDAIObjectId>& parts) {
    return add(*m, "IfcRelAggregates", {{"RelatingObject", whole}, {"RelatedObjects", parts}});
  };
  auto setParts = [&](const VkDAIObjectId& rel, const VkArray<VkDAIObjectId>& parts) {
    ASSERT_EQ(VkSmartPtr<VkIfcInstance>(rel.openObject())->putAttr(VkIfc::kRelatedObjects, parts), eOk);
  };
  // A part listed twice is decomposed by the relation once.
  const VkDAIObjectId first = aggregate({a, a, b});
  EXPECT_EQ(inverse(a, "Decomposes"), (VkArray<VkDAIObjectId>{first}));
  // Moved away and back: the entry of each write is there, one answer.
  setParts(first, {b});
  EXPECT_TRUE(inverse(a, "Decomposes").isEmpty());
  setParts(first, {a});
  EXPECT_EQ(inverse(a, "Decomposes"), (VkArray<VkDAIObjectId>{first}));
  EXPECT_TRUE(inverse(b, "Decomposes").isEmpty());
  const VkDAIObjectId second = aggregate({b});
  EXPECT_EQ(inverse(whole, "IsDecomposedBy"), (VkArray<VkDAIObjectId>{first, second}));

  m->recalcInverseAttributes();
  EXPECT_EQ(inverse(whole, "IsDecomposedBy"), (VkArray<VkDAIObjectId>{first, second}));
  ASSERT_EQ(m->deleteInstance(second), eOk);
  EXPECT_EQ(inverse(whole, "IsDecomposedBy"), (VkArray<VkDAIObjectId>{first, second}));
  m->recalcInverseAttributes();
  EXPECT_EQ(inverse(whole, "IsDecomposedBy"), (VkArray<VkDAIObjectId>{first}));
  EXPECT_TRUE(inverse(b, "Decomposes").isEmpty());
  // A deletion after a recalculation counts until the next one, next to a
  // source written since; once forgotten a source stays forgotten.
  ASSERT_EQ(m->deleteInstance(first), eOk);
  const VkDAIObjectId third = aggregate({a});
  EXPECT_EQ(inverse(whole, "IsDecomposedBy"), (VkArray<VkDAIObjectId>{first, third}));
  m->recalcInverseAttributes();
  EXPECT_EQ(inverse(whole, "IsDecomposedBy"), (VkArray<VkDAIObjectId>{third}));
  EXPECT_EQ(inverse(a, "Decomposes"), (VkArray<VkDAIObjectId>{third}));
  m->recalcInverseAttributes();
  EXPECT_EQ(inverse(whole, "IsDecomposedBy"), (VkArray<VkDAIObjectId>{third}));
}

TEST_P(Inverses, YesOrNoOnlyForLiveInstancesOfThisModelWithTheAttribute) {
  const VkDAIObjectId whole = add(*m, "IfcBuilding"), part = add(*m, "IfcBuildingStorey");
  add(*m, "IfcRelAggregates", {{"RelatingObject", whole}, {"RelatedObjects", VkArray<VkDAIObjectId>{part}}});
  EXPECT_TRUE(m->hasInverse(part, VkIfc::kDecomposes));
  EXPECT_FALSE(m->hasInverse(axes, VkIfc::kDecomposes));      // a placement has no such attribute
  EXPECT_FALSE(m->hasInverse(part, VkIfc::kRelatedObjects));  // an explicit attribute
  EXPECT_FALSE(m->hasInverse(VkDAIObjectId(), VkIfc::kDecomposes));
  const VkIfcFilePtr other = test::newFile(GetParam());
  EXPECT_FALSE(other->getModel()->hasInverse(part, VkIfc::kDecomposes));
  ASSERT_EQ(m->deleteInstance(part), eOk);
  EXPECT_FALSE(m->hasInverse(part, VkIfc::kDecomposes));
}

INSTANTIATE_TEST_SUITE_P(AllSchemas, Inverses, ::testing::ValuesIn(test::kAllSchemas));

}  // namespace
}  // namespace VkDAI
