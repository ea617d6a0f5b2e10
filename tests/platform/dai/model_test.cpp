// The model: creating instances by name, appending, numbering, deleting and
// extents.

#include <gtest/gtest.h>

#include "dai/vk_dai_open_instance.h"
#include "dai/vk_dai_step_reader.h"
#include "platform/dai/dai_test_support.h"

namespace VkDAI {
namespace {

using test::add;
using test::newFile;

// A created instance belongs to its model but is not yet one of its numbered instances: nothing in
// this test is appended, so the count at the end is still 0.
TEST(Model, CreatesByNameInAnyCaseAndRefusesUnknownAndAbstract) {
  const VkIfcFilePtr file = newFile(kIfc4);
  Model& m = *file->getModel();
  for (const char* name : {"ifcwall", "IFCWALL", "IfcWall", "iFcWaLl"}) {
    // It starts at a value that neither outcome expects, so the check for eOk shows that the call
    // wrote the status itself.
    VkResult status = eNotImplemented;
    const VkSmartPtr<ApplicationInstance> i = m.createEntityInstance(name, &status);
    ASSERT_TRUE(i) << name;
    EXPECT_EQ(status, eOk);
    // The type name comes back in lower case whichever spelling was asked for, so compare it with
    // lower-case text.
    EXPECT_EQ(i->typeName().str(), "ifcwall");
    EXPECT_TRUE(VkSmartPtr<VkIfcInstance>(i.get()));
  }
  // Starting from eOk makes sure that each refusal overwrites the status. An unknown name and an
  // abstract entity are told apart: eKeyNotFound for the first, eNotApplicable for the second.
  VkResult status = eOk;
  EXPECT_FALSE(m.createEntityInstance("IfcFooBar", &status));
  EXPECT_EQ(status, eKeyNotFound);
  EXPECT_FALSE(m.createEntityInstance("IfcBuildingElement", &status));  // abstract
  EXPECT_EQ(status, eNotApplicable);
  // The same name succeeds or fails by the schema of the model asked. The file is a temporary that
  // lives to the end of the statement, long enough for the check, and the status argument may be
  // left out.
  EXPECT_TRUE(newFile(kIfc4)->getModel()->createEntityInstance("IfcDoorStyle"));
  EXPECT_FALSE(newFile(kIfc4x3)->getModel()->createEntityInstance("IfcDoorStyle"));
  EXPECT_EQ(m.instanceCount(), 0u);
}

// The typed way of making an instance gives what the model's own gives:
// an instance of the entity that appends like any other, and the same
// refusals with the same status.
TEST(Model, TypedCreationMakesAndRefusesAsTheModelDoes) {
  const VkIfcFilePtr file = newFile(kIfc4);
  Model& m = *file->getModel();
  const VkIfcFilePtr other = newFile(kIfc2x3);
  // This schema also has an IfcWall, but its definition is another object than the IFC4 one, so
  // the third case fails although the name would be found.
  const Schema& ifc2x3 = *other->getModel()->underlyingSchema();
  // One case that can be made and three that cannot; the expected status alone decides what each
  // of the calls below must answer.
  const struct {
    const Entity* entity;
    VkResult status;
  } cases[] = {
      {m.getEntityDefinition("IfcWall"), eOk},
      {m.getEntityDefinition("IfcBuildingElement"), eNotApplicable},  // abstract
      {ifc2x3.findEntity("IfcWall"), eKeyNotFound},                   // of another schema
      {nullptr, eKeyNotFound},
  };
  for (const auto& c : cases) {
    // Neither start value appears in the table, so a call that forgets to write its status fails
    // the comparison.
    VkResult typedStatus = eNotImplemented, modelStatus = eNotImplemented;
    const VkSmartPtr<VkIfcInstance> typed = createInstance(m, c.entity, &typedStatus);
    // The instance made here is a temporary, dropped at the end of the statement without being
    // appended. That is why the typed one below still gets number 1 and the final count is 1, not
    // 2.
    const bool made = m.createEntityInstance(c.entity, &modelStatus) != nullptr;
    EXPECT_EQ(typedStatus, c.status);
    EXPECT_EQ(modelStatus, c.status);
    // The status asked for on its own must agree with what both ways of creating report.
    EXPECT_EQ(creationStatus(m, c.entity), c.status);
    EXPECT_EQ(typed != nullptr, made);
    if (typed) {
      EXPECT_EQ(typed->getInstanceType(), c.entity);
      EXPECT_EQ(m.appendEntityInstance(typed.get()).getHandle(), 1u);
    }
  }
  EXPECT_EQ(m.instanceCount(), 1u);
}

// An instance held on the stack is numbered, stored and written as a
// counted one; one dropped before it is appended leaves no trace, and one
// written after it is appended writes the model's values.
TEST(Model, LocalInstanceAppendsAndWritesAsACountedOne) {
  const VkIfcFilePtr file = newFile(kIfc4);
  Model& m = *file->getModel();
  const Entity& point = *m.getEntityDefinition("IfcCartesianPoint");
  {
    // The 9s are a marker: no other value in this test contains them, so finding "9." in the
    // written text would mean that the dropped instance left something behind.
    LocalInstance dropped(m, point);
    EXPECT_EQ(dropped.putAttr(VkIfc::kCoordinates, VkArray<double>{9., 9.}), eOk);
  }
  LocalInstance first(m, point);
  EXPECT_EQ(first.putAttr(VkIfc::kCoordinates, VkArray<double>{1., 2.}), eOk);
  // The id stays null until the instance is appended; appending both returns the id and sets it on
  // the instance.
  EXPECT_TRUE(first.id().isNull());
  const VkDAIObjectId id = m.appendEntityInstance(&first);
  EXPECT_EQ(id.getHandle(), 1u);
  EXPECT_EQ(first.id(), id);
  // The id of an instance appended from the stack can be referred to like any other, and the next
  // number, 2, follows on from it.
  const VkDAIObjectId placement = add(m, "IfcAxis2Placement3D", {{"Location", id}});
  EXPECT_EQ(placement.getHandle(), 2u);
  // The instance is already appended, so this write has to reach the model: the record below shows
  // (3.,4.) and no longer the (1.,2.) it was appended with.
  EXPECT_EQ(first.putAttr(VkIfc::kCoordinates, VkArray<double>{3., 4.}), eOk);
  // A single number does not fit a list attribute. The refused write must leave the old value
  // alone, which the record with (3.,4.) confirms.
  EXPECT_EQ(first.putAttr(VkIfc::kCoordinates, VkRxValue(1.5)), eInvalidInput);
  EXPECT_EQ(m.instanceCount(), 2u);
  const std::string text = test::stepText(*file);
  EXPECT_EQ(text.find("9."), std::string::npos) << text;
  EXPECT_NE(text.find("#1=IFCCARTESIANPOINT((3.,4.));"), std::string::npos) << text;
  EXPECT_NE(text.find("#2=IFCAXIS2PLACEMENT3D(#1,$,$);"), std::string::npos) << text;
}

// A counted instance, opened or made, holds a count of its model and keeps
// it alive once the file has let go of it; one on the stack, whose maker
// holds the model meanwhile, takes none.
TEST(Model, CountedInstancesHoldTheirModelAndLocalOnesDoNot) {
  // Declared outside the block so that they outlive the file; after it they are the sole holders
  // of the model.
  VkSmartPtr<VkIfcInstance> opened, made;
  {
    const VkIfcFilePtr file = newFile(kIfc4);
    Model& m = *file->getModel();
    const Entity& point = *m.getEntityDefinition("IfcCartesianPoint");
    // Counts are compared with this starting value, so the test does not depend on how many
    // holders the file itself brings.
    const long before = m.numRefs();
    VkDAIObjectId id;
    {
      LocalInstance local(m, point);
      EXPECT_EQ(m.numRefs(), before);
      EXPECT_EQ(local.owningModel(), &m);
      EXPECT_EQ(local.putAttr(VkIfc::kCoordinates, VkArray<double>{1., 2.}), eOk);
      id = m.appendEntityInstance(&local);
    }
    // Appending the local instance has left no count behind either, and its destruction has
    // released none that it never took.
    EXPECT_EQ(m.numRefs(), before);
    opened = openInstance(id);
    made = createInstance(m, &point);
    ASSERT_TRUE(opened && made);
    // One count for the opened instance and one for the made one, although the latter has not been
    // appended.
    EXPECT_EQ(m.numRefs(), before + 2);
  }
  // The file's own hold is gone with the block, so exactly the two counted instances remain.
  EXPECT_EQ(opened->owningModel()->numRefs(), 2);
  EXPECT_EQ(opened->owningModel(), made->owningModel());
  EXPECT_EQ(made->putAttr(VkIfc::kCoordinates, VkArray<double>{3., 4.}), eOk);
  // The model still works without its file: it takes the write and the append, and numbers on from
  // the local instance, which was 1.
  EXPECT_EQ(made->owningModel()->appendEntityInstance(made.get()).getHandle(), 2u);
  // This is instance 1, whose two coordinates came from the local instance that no longer exists.
  EXPECT_EQ(opened->getAttr(VkIfc::kCoordinates).as<VkArray<double>>()->size(), 2u);
}

// Numbers are given on appending, not on creation, so neither a dropped instance nor an early
// created one takes a number before its turn.
TEST(Model, NumbersInstancesInAppendOrderAndDroppedOnesLeaveNoTrace) {
  const VkIfcFilePtr file = newFile(kIfc2x3);
  Model& m = *file->getModel();
  const VkDAIObjectId first = add(m, "IfcCartesianPoint", {{"Coordinates", VkArray<double>{0., 0.}}});
  {
    VkSmartPtr<VkIfcInstance> dropped = m.createEntityInstance("IfcCartesianPoint");
    // Again a marker value that must not turn up in the written text.
    dropped->putAttr(VkIfc::kCoordinates, VkArray<double>{9., 9.});
    EXPECT_TRUE(dropped->id().isNull());
  }
  // Created before the second point but appended after it, so it becomes 3 and the point 2.
  VkSmartPtr<VkIfcInstance> late = m.createEntityInstance("IfcDirection");
  const VkDAIObjectId second = add(m, "IfcCartesianPoint", {{"Coordinates", VkArray<double>{1., 0.}}});
  const VkDAIObjectId third = m.appendEntityInstance(late);  // created earlier, appended last
  EXPECT_EQ(first.getHandle(), 1u);
  EXPECT_EQ(second.getHandle(), 2u);
  EXPECT_EQ(third.getHandle(), 3u);
  // The second call returns the id already given, and the count below stays at 3 instead of going
  // to 4.
  EXPECT_EQ(m.appendEntityInstance(late), third);  // appending twice changes nothing
  EXPECT_EQ(m.instanceCount(), 3u);
  // Ids of one model sort by their numbers, which is the order of appending.
  EXPECT_TRUE(first < second && second < third);
  const std::string text = test::stepText(*file);
  EXPECT_EQ(text.find("9."), std::string::npos) << text;
  EXPECT_NE(text.find("#3=IFCDIRECTION"), std::string::npos);
}

// Both files use the same schema, so what is refused here is the other model and not a difference
// in the definitions.
TEST(Model, RefusesInstancesOfAnotherModel) {
  const VkIfcFilePtr a = newFile(kIfc4), b = newFile(kIfc4);
  const VkSmartPtr<ApplicationInstance> i = a->getModel()->createEntityInstance("IfcDirection");
  // The refusal shows as a null id, and the other model stays empty.
  EXPECT_TRUE(b->getModel()->appendEntityInstance(i).isNull());
  EXPECT_EQ(b->getModel()->instanceCount(), 0u);
  // Nor do references cross models.
  const VkDAIObjectId foreign =
      add(*b->getModel(), "IfcCartesianPoint", {{"Coordinates", VkArray<double>{0., 0.}}});
  VkSmartPtr<VkIfcInstance> placement = a->getModel()->createEntityInstance("IfcAxis2Placement2D");
  // A point is a proper value for Location, so the write fails because the id belongs to the other
  // model. Otherwise the record would name a number that means something else, or nothing, in its
  // own file.
  EXPECT_EQ(placement->putAttr(VkIfc::kLocation, foreign), eInvalidInput);
}

// The four instances take the numbers 1 to 4 in the order they are added; the record texts below
// rely on that.
TEST(Model, DeletedInstancesAreErasedAndLeftOutOfFiles) {
  const VkIfcFilePtr file = newFile(kIfc4);
  Model& m = *file->getModel();
  const VkDAIObjectId point = add(m, "IfcCartesianPoint", {{"Coordinates", VkArray<double>{0., 0., 0.}}});
  const VkDAIObjectId other = add(m, "IfcCartesianPoint", {{"Coordinates", VkArray<double>{1., 0., 0.}}});
  const VkDAIObjectId placement = add(m, "IfcAxis2Placement3D", {{"Location", point}});
  const VkDAIObjectId polyline = add(m, "IfcPolyline", {{"Points", VkArray<VkDAIObjectId>{point, other}}});
  EXPECT_TRUE(point.isValid());
  // Deletion goes through although the placement and the polyline still refer to the point; their
  // references are dealt with when the file is written.
  EXPECT_EQ(m.deleteInstance(point), eOk);
  EXPECT_FALSE(point.isValid());
  EXPECT_TRUE(point.isErased());
  EXPECT_FALSE(point.openObject());
  // With true as its second argument openObject also opens an erased instance; without it the
  // result is empty.
  EXPECT_TRUE(point.openObject(0, true));
  // A second deletion and a null id are both reported as an invalid id, so the count below drops
  // by one only, from 4 to 3.
  EXPECT_EQ(m.deleteInstance(point), eInvalidObjectId);
  EXPECT_EQ(m.deleteInstance(VkDAIObjectId()), eInvalidObjectId);
  EXPECT_EQ(m.instanceCount(), 3u);
  // References to the deleted instance are not written: '$' alone, left out of lists.
  EXPECT_EQ(test::recordOf(*file, placement), "IFCAXIS2PLACEMENT3D($,$,$)");
  // The list held #1 and #2; the deleted one is dropped without leaving a '$' in its place.
  EXPECT_EQ(test::recordOf(*file, polyline), "IFCPOLYLINE((#2))");
  EXPECT_EQ(test::stepText(*file).find("#1="), std::string::npos);
  // A new instance takes a new number; the deleted one's stays unused.
  EXPECT_EQ(add(m, "IfcDirection", {{"DirectionRatios", VkArray<double>{1., 0.}}}).getHandle(), 5u);
}

TEST(Model, DeletesUnreferencedInstancesOfTheKindsAskedForAndWhatOnlyTheyReferTo) {
  const VkIfcFilePtr file = newFile(kIfc4);
  Model& m = *file->getModel();
  auto point = [&](double x) {
    return add(m, "IfcCartesianPoint", {{"Coordinates", VkArray<double>{x, 0.}}});
  };
  // The names tell what becomes of each: the polyline lists one point twice, another is also held
  // by a placement that stays, and the third hangs on a placement deleted by hand.
  const VkDAIObjectId twice = point(0.), shared = point(1.), underDeleted = point(2.),
                      direction = add(m, "IfcDirection", {{"DirectionRatios", VkArray<double>{1., 0.}}});
  // A list that holds one point twice, and a point shared with a kept instance.
  const VkDAIObjectId polyline =
      add(m, "IfcPolyline", {{"Points", VkArray<VkDAIObjectId>{twice, shared, twice}}});
  const VkDAIObjectId kept = add(m, "IfcAxis2Placement2D", {{"Location", shared}});
  // What only a deleted instance refers to counts as unreferenced.
  const VkDAIObjectId deleted = add(m, "IfcAxis2Placement2D", {{"Location", underDeleted}});
  ASSERT_EQ(m.deleteInstance(deleted), eOk);
  // Entities are compared by address, which works because the model hands out the definitions of
  // its own schema.
  const Entity* placement = m.getEntityDefinition("IfcAxis2Placement2D");
  // Every kind but the placement may go. The polyline and the direction are referred to by
  // nothing; once the polyline is gone so is the last use of its point held twice, and the point
  // under the deleted placement makes the fourth.
  EXPECT_EQ(m.deleteUnreferenced([&](const Entity& e) { return &e != placement; }), 4u);
  for (const VkDAIObjectId& gone : {polyline, twice, underDeleted, direction}) EXPECT_TRUE(gone.isErased());
  EXPECT_TRUE(shared.isValid());
  // The kinds not asked for stay, and so does what they refer to.
  EXPECT_TRUE(kept.isValid());
  EXPECT_EQ(m.deleteUnreferenced([](const Entity&) { return false; }), 0u);
  // Seven were added, one was deleted by hand and four here, which leaves the shared point and the
  // placement that holds it.
  EXPECT_EQ(m.instanceCount(), 2u);
}

// What counts as referenced follows every write: a reference overwritten
// after appending lets its old target go, one written after appending keeps
// its target, an instance never appended keeps nothing, and an instance
// deleted later lets go of what it held.
TEST(Model, DeletingUnreferencedFollowsReferencesWrittenAfterAppending) {
  const VkIfcFilePtr file = newFile(kIfc4);
  Model& m = *file->getModel();
  auto point = [&](double x) {
    return add(m, "IfcCartesianPoint", {{"Coordinates", VkArray<double>{x, 0., 0.}}});
  };
  const VkDAIObjectId replaced = point(0.), replacement = point(1.), lateTarget = point(2.),
                      heldByUnappended = point(3.), leftList = point(4.), keptInList = point(5.);
  const VkDAIObjectId placement = add(m, "IfcAxis2Placement3D", {{"Location", replaced}});
  const VkDAIObjectId late = add(m, "IfcAxis2Placement3D");
  const VkDAIObjectId polyline =
      add(m, "IfcPolyline", {{"Points", VkArray<VkDAIObjectId>{leftList, keptInList, leftList}}});
  {
    // The instances are opened again from their ids, so these writes change what was appended, and
    // the block closes them before anything is deleted.
    const VkSmartPtr<VkIfcInstance> opened = placement.openObject();
    ASSERT_EQ(opened->putAttr(VkIfc::kLocation, replacement), eOk);
    const VkSmartPtr<VkIfcInstance> lateOpened = late.openObject();
    ASSERT_EQ(lateOpened->putAttr(VkIfc::kLocation, lateTarget), eOk);
    const VkSmartPtr<VkIfcInstance> list = polyline.openObject();
    // One target leaves the list from two places at once, and the other goes from one place to
    // two; use must come out right in both directions.
    ASSERT_EQ(list->putAttr(VkIfc::kPoints, VkArray<VkDAIObjectId>{keptInList, keptInList}), eOk);
  }
  // Kept alive through the deletion below, so its target goes because the holder was never
  // appended, not because the holder is gone.
  const VkSmartPtr<VkIfcInstance> unappended = m.createEntityInstance("IfcAxis2Placement3D");
  ASSERT_EQ(unappended->putAttr(VkIfc::kLocation, heldByUnappended), eOk);
  const Entity* pointEntity = m.getEntityDefinition("IfcCartesianPoint");
  // Restricting the deletion to points protects the placements and the polyline, which nothing
  // refers to and which would otherwise go too.
  const auto points = [&](const Entity& e) { return &e == pointEntity; };
  EXPECT_EQ(m.deleteUnreferenced(points), 3u);
  for (const VkDAIObjectId& gone : {replaced, heldByUnappended, leftList}) EXPECT_TRUE(gone.isErased());
  for (const VkDAIObjectId& kept : {replacement, lateTarget, keptInList}) EXPECT_TRUE(kept.isValid());
  ASSERT_EQ(m.deleteInstance(placement), eOk);
  ASSERT_EQ(m.deleteInstance(polyline), eOk);
  // With the placement and the polyline deleted, the replacement and the point listed twice lose
  // their holders. The late target still has its own placement.
  EXPECT_EQ(m.deleteUnreferenced(points), 2u);
  EXPECT_TRUE(replacement.isErased());
  EXPECT_TRUE(keptInList.isErased());
  EXPECT_TRUE(lateTarget.isValid());
}

// A file read in may hold a reference where the attribute's type takes
// none; what it refers to is still in use.
TEST(Model, DeletingUnreferencedInAReadFileCountsReferencesAtAnyPosition) {
  // Record #3 puts #1 in NominalValue, a select of defined types. A walk that skipped positions by
  // type alone would miss it and delete a point that is in use.
  const std::string text =
      "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('','',(''),(''),'','','');\n"
      "FILE_SCHEMA(('IFC4'));\nENDSEC;\nDATA;\n"
      "#1=IFCCARTESIANPOINT((0.,0.,0.));\n#2=IFCCARTESIANPOINT((1.,0.,0.));\n"
      "#3=IFCPROPERTYSINGLEVALUE('P',$,#1,$);\nENDSEC;\nEND-ISO-10303-21;\n";
  VkIfcFilePtr file;
  StepReadReport report;
  ASSERT_EQ(readStepText(text, file, report), eOk) << report.error.toUtf8();
  Model& m = *file->getModel();
  const Entity* point = m.getEntityDefinition("IfcCartesianPoint");
  // Of the two points just #2 is unused, hence 1.
  EXPECT_EQ(m.deleteUnreferenced([&](const Entity& e) { return &e == point; }), 1u);
  EXPECT_TRUE(m.idOf(1).isValid());
  EXPECT_FALSE(m.idOf(2).isValid());
}

TEST(Model, ExtentsWithAndWithoutSubtypes) {
  const VkIfcFilePtr file = newFile(kIfc2x3);
  Model& m = *file->getModel();
  const VkDAIObjectId wall = add(m, "IfcWall");
  const VkDAIObjectId standard = add(m, "IfcWallStandardCase");
  add(m, "IfcSlab");
  const VkDAIObjectId gone = add(m, "IfcWall");
  m.deleteInstance(gone);
  // Subtypes are included and the ids come in the order of appending. The deleted wall is missing
  // here as well as from the exact extent below.
  EXPECT_EQ(m.getEntityExtent_("ifcwall", true)->getInstanceSet(), (VkArray<VkDAIObjectId>{wall, standard}));
  EXPECT_EQ(m.getEntityExtent_("IfcWall", false)->getInstanceSet(), (VkArray<VkDAIObjectId>{wall}));
  // The second argument defaults to including subtypes: two walls and the slab make 3.
  EXPECT_EQ(m.getEntityExtent_("IfcBuildingElement")->getInstanceSet().size(), 3u);
  // A known entity without instances gives an empty extent, while an unknown name gives none at
  // all, so test the pointer before using it.
  EXPECT_TRUE(m.getEntityExtent_("IfcLocalPlacement")->getInstanceSet().isEmpty());
  EXPECT_FALSE(m.getEntityExtent_("IfcFooBar"));
}

TEST(Model, KindTestsFollowTheModelsSchema) {
  const VkIfcFilePtr file2x3 = newFile(kIfc2x3), file4x3 = newFile(kIfc4x3);
  const VkSmartPtr<VkIfcInstance> standard2x3 = add(*file2x3->getModel(), "IfcWallStandardCase").openObject();
  EXPECT_TRUE(standard2x3->isInstanceKindOf(VkIfc::kIfcWall));
  EXPECT_TRUE(standard2x3->isInstanceKindOf(VkIfc::kIfcBuildingElement));
  // Asking for an entity that the model's schema lacks is no error; the answer is simply false.
  EXPECT_FALSE(standard2x3->isInstanceKindOf(VkIfc::kIfcBuiltElement));  // IFC4X3 only
  // isInstanceOf wants the exact entity, while isInstanceKindOf also accepts its supertypes.
  EXPECT_FALSE(standard2x3->isInstanceOf(VkIfc::kIfcWall));
  EXPECT_TRUE(standard2x3->isInstanceOf(VkIfc::kIfcWallStandardCase));
  const VkSmartPtr<VkIfcInstance> wall4x3 = add(*file4x3->getModel(), "IfcWall").openObject();
  EXPECT_TRUE(wall4x3->isInstanceKindOf(VkIfc::kIfcBuiltElement));
  EXPECT_FALSE(wall4x3->isInstanceKindOf(VkIfc::kIfcBuildingElement));  // gone from IFC4X3
  // IFC4X3 does have this entity, but a plain wall is its supertype, and the test does not hold
  // downwards.
  EXPECT_FALSE(wall4x3->isInstanceKindOf(VkIfc::kIfcWallStandardCase));
  EXPECT_TRUE(wall4x3->isInstanceKindOf(file4x3->getModel()->getEntityDefinition("ifcproduct")));
  // An entity of another schema never matches, even when its name does.
  EXPECT_FALSE(wall4x3->isInstanceKindOf(file2x3->getModel()->getEntityDefinition("IfcProduct")));
}

}  // namespace
}  // namespace VkDAI
