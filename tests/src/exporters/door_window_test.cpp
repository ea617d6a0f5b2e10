// Door and window type information: operation types from the type's
// parameter, their mirroring, the wall side; door lining and panel
// properties; the merging of the delayed openings of one door.

#include <gtest/gtest.h>

#include "exporters/deferred_opening_registry.h"
#include "exporters/door_window_properties.h"
#include "exporters/door_window_type_info.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_host_obj.h"
#include "run/export_state.h"
#include "src/exporters/family_model.h"
#include "src/structure/structure_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// Runs the family model with the given parameters on its door type, and builds the type
// information of a door in it on demand. The tests can change an instance, by flipping it for
// example, between construction and doorInfo().
class DoorRun : public StructureRun {
 public:
  // The door type parameters are the inside of a JSON object, without braces. The extra elements
  // are appended to a list that already has entries, so their text starts with a comma.
  DoorRun(int fileVersion, const std::string& doorTypeParameters, const std::string& extraElements = "",
          bool split = false)
      : StructureRun(familyModelText(doorTypeParameters, extraElements)) {
    // The options have to be in place before setUp() prepares the run.
    options().m_FileVersion = fileVersion;
    options().m_Split = split;
    setUp();
  }
  template <class T>
  VkSmartPtr<T> element(int handle) {
    // The handle is the id the element has in the model text, so a door added as "id": 1010 is
    // found under 1010.
    return database().getObjectId(handle, false).openAs<T>();
  }
  // The information is built anew from the instance's present state at each call, so flips must be
  // set before it. The entity type is passed in as NOTDEFINED, which leaves the predefined type to
  // be settled by DoorWindowTypeInfo.
  DoorWindowTypeInfo doorInfo(int handle = kDoorId) {
    const VkSmartPtr<VkHvFamilyInstance> door = element<VkHvFamilyInstance>(handle);
    EntityTypeInfo entityType;
    entityType.setFromClassName(model(), "IfcDoor", "NOTDEFINED");
    return DoorWindowTypeInfo(DoorWindowTypeInfo::Door{}, *model(), door.get(), wall().get(),
                              door->getTransform(), entityType);
  }
  // doorInfo() passes this wall whatever the handle, so doors added by a test have to be hosted by
  // it too.
  VkSmartPtr<VkHvVWall> wall() { return element<VkHvVWall>(kWallId); }
};

// One door type with the flips of its instance, and the operation expected in the given schema.
// The parameters are a JSON fragment for the DoorRun constructor.
struct OperationCase {
  const char* parameters;
  bool flippedX;
  bool flippedY;
  int fileVersion;
  const char* operationType;
  const char* userDefinedOperationType;
};

// Upper and lower case, blanks and underscores make no difference in the parameter. A flip in one
// direction swaps left and right, and flips in both cancel out: Single Swing Left becomes
// SINGLE_SWING_RIGHT with either flip alone and stays SINGLE_SWING_LEFT with the two together.
TEST(DoorWindowTypeInfoTest, OperationTypeFromTheTypeParameterTurnedForMirroredInstances) {
  // Text that matches no operation ends as NOTDEFINED, and so does a user-defined operation
  // without a name; only with UserDefinedOperationType beside it does it become USERDEFINED.
  const OperationCase cases[] = {
      {R"("Operation": "Single Swing Left")", false, false, 10, "SINGLE_SWING_LEFT", ""},
      {R"("Operation": "single_swing_left")", true, false, 10, "SINGLE_SWING_RIGHT", ""},
      {R"("Operation": "SINGLESWINGLEFT")", false, true, 10, "SINGLE_SWING_RIGHT", ""},
      {R"("Operation": "Single Swing Left")", true, true, 10, "SINGLE_SWING_LEFT", ""},
      {R"("Operation": "Sliding To Right")", true, false, 4, "SLIDING_TO_LEFT", ""},
      // The IFC2X3 enumeration has no swing-fixed literal.
      {R"("Operation": "Swing Fixed Left")", false, false, 11, "SWING_FIXED_LEFT", ""},
      {R"("Operation": "Swing Fixed Left")", false, false, 4, "NOTDEFINED", ""},
      {R"("Operation": "through the wall")", false, false, 10, "NOTDEFINED", ""},
      {R"("Operation": "UserDefined")", false, false, 10, "NOTDEFINED", ""},
      {R"("Operation": "User Defined", "UserDefinedOperationType": "Pocket")", false, false, 10,
       "USERDEFINED", "Pocket"},
  };
  for (const OperationCase& c : cases) {
    SCOPED_TRACE(std::string(c.parameters) + " FileVersion " + std::to_string(c.fileVersion));
    DoorRun run(c.fileVersion, c.parameters);
    run.element<VkHvFamilyInstance>(kDoorId)->setFlipped(c.flippedX, c.flippedY);
    const DoorWindowTypeInfo info = run.doorInfo();
    EXPECT_TRUE(info.initialised);
    EXPECT_TRUE(info.isDoor);
    // The door was handed in as NOTDEFINED, so DOOR is filled in by the type information itself.
    EXPECT_EQ(info.predefinedType, "DOOR");
    EXPECT_EQ(info.operationType, c.operationType);
    EXPECT_EQ(info.userDefinedOperationType, c.userDefinedOperationType);
    // Partitioning belongs to windows; for a door it keeps its default.
    EXPECT_EQ(info.partitioningType, "NOTDEFINED");
  }
}

// The counterpart of OperationCase for windows, without flips, since partitioning is tested on
// unflipped instances only.
struct PartitioningCase {
  const char* windowTypeParameters;
  const char* partitioningType;
  const char* userDefinedPartitioningType;
};

// A user-defined partitioning carries its name to the window and its type;
// without a name it is not defined.
TEST(DoorWindowTypeInfoTest, PartitioningTypeOfTheWindowWithItsUserDefinedName) {
  const PartitioningCase cases[] = {
      {R"("WINDOW_PARTITIONING_TYPE": "Double Panel Vertical")", "DOUBLE_PANEL_VERTICAL", ""},
      {R"("WINDOW_PARTITIONING_TYPE": "User Defined", "UserDefinedPartitioningType": "Tilt and turn")",
       "USERDEFINED", "Tilt and turn"},
      {R"("WINDOW_PARTITIONING_TYPE": "UserDefined")", "NOTDEFINED", ""},
  };
  for (const PartitioningCase& c : cases) {
    SCOPED_TRACE(c.windowTypeParameters);
    // DoorRun passes on door parameters only, so the window's go in here directly, as the third
    // argument of the model text.
    StructureRun run(familyModelText("", "", c.windowTypeParameters));
    run.options().m_FileVersion = 10;
    run.setUp();
    const VkSmartPtr<VkHvFamilyInstance> window =
        run.database().getObjectId(kWindowId, false).openAs<VkHvFamilyInstance>();
    const VkSmartPtr<VkHvElement> wall = run.database().getObjectId(kWallId, false).openAs<VkHvElement>();
    EntityTypeInfo entityType;
    entityType.setFromClassName(run.model(), "IfcWindow", "NOTDEFINED");
    const DoorWindowTypeInfo info(DoorWindowTypeInfo::Window{}, *run.model(), window.get(), wall.get(),
                                  window->getTransform(), entityType);
    EXPECT_EQ(info.partitioningType, c.partitioningType);
    EXPECT_EQ(info.userDefinedPartitioningType, c.userDefinedPartitioningType);
  }
}

TEST(DoorWindowTypeInfoTest, WallSideAndFacingOfTheInstance) {
  // The second door stands turned round: its Y axis points away from the
  // side its body lies on.
  DoorRun run(10, "",
              R"(, {"class": "familyInstance", "id": 1010, "name": "Back Door", "type": 141, "level": 3,
                    "host": 1000, "origin": [7, 0, 0], "rotation": 180})");
  // Both doors lie on the positive side of the wall, so onPositiveSide alone cannot tell them
  // apart; the half turn of the second shows only in facingAgainstSide.
  const DoorWindowTypeInfo front = run.doorInfo();
  EXPECT_TRUE(front.hostWallHasAxis);
  EXPECT_TRUE(front.onPositiveSide);
  EXPECT_FALSE(front.facingAgainstSide);
  const DoorWindowTypeInfo back = run.doorInfo(1010);
  EXPECT_TRUE(back.onPositiveSide);
  EXPECT_TRUE(back.facingAgainstSide);

  // Without a host wall there is no axis to measure a side against, so the positive side is
  // assumed and the facing does not contradict it. A chair serves here, as any family instance can
  // be given.
  const DoorWindowTypeInfo free(DoorWindowTypeInfo::Door{}, *run.model(),
                                run.element<VkHvFamilyInstance>(kFirstChairId).get(), nullptr, VkGeMatrix3d(),
                                EntityTypeInfo());
  EXPECT_FALSE(free.hostWallHasAxis);
  EXPECT_TRUE(free.onPositiveSide);
  EXPECT_FALSE(free.facingAgainstSide);

  // A default-constructed object has an empty predefined type but an operation of NOTDEFINED, so
  // the operation cannot tell it from a door whose operation is unknown; initialised can.
  const DoorWindowTypeInfo none;
  EXPECT_FALSE(none.initialised);
  EXPECT_TRUE(none.predefinedType.isEmpty());
  EXPECT_EQ(none.operationType, "NOTDEFINED");
}

TEST(DoorWindowTypeInfoTest, MirroredAndPanelOperations) {
  // Only a trailing left or right is swapped, and the result comes back in the spelling of the
  // enumeration, as for "double swing right". The swing-fixed operations keep their side although
  // their names end in one, and those without a side come back as they are.
  const std::pair<const char*, const char*> mirrored[] = {
      {"SINGLE_SWING_LEFT", "SINGLE_SWING_RIGHT"},
      {"double swing right", "DOUBLE_SWING_LEFT"},
      {"DOUBLE_DOOR_SINGLE_SWING_OPPOSITE_LEFT", "DOUBLE_DOOR_SINGLE_SWING_OPPOSITE_RIGHT"},
      {"FOLDING_TO_RIGHT", "FOLDING_TO_LEFT"},
      {"SWING_FIXED_LEFT", "SWING_FIXED_LEFT"},
      {"REVOLVING", "REVOLVING"},
      {"DOUBLE_DOOR_DOUBLE_SWING", "DOUBLE_DOOR_DOUBLE_SWING"},
  };
  for (const auto& [given, expected] : mirrored) EXPECT_EQ(mirrorOperationType(given), expected) << given;

  DoorRun run(10, "");
  // Several door operations fall together in one panel operation, regardless of side or of the
  // number of leaves. The panel literal can be spelt differently: ROLLING_UP becomes ROLLINGUP.
  // Swing-fixed has no counterpart and gives NOTDEFINED.
  const std::pair<const char*, const char*> panels[] = {
      {"DOUBLE_DOOR_SINGLE_SWING", "SWINGING"},
      {"DOUBLE_SWING_LEFT", "DOUBLE_ACTING"},
      {"SLIDING_TO_LEFT", "SLIDING"},
      {"DOUBLE_DOOR_FOLDING", "FOLDING"},
      {"ROLLING_UP", "ROLLINGUP"},
      {"SWING_FIXED_RIGHT", "NOTDEFINED"},
      {"NOTDEFINED", "NOTDEFINED"},
  };
  for (const auto& [operation, panel] : panels)
    EXPECT_EQ(getDoorPanelOperation(*run.model(), operation).getTextValue(), panel) << operation;
}

TEST(DoorPropertiesTest, LiningWrittenInPairsAndOnePanelSetPerPanel) {
  // LiningDepth is given twice: the name qualified with the property set wins over the plain one,
  // so 0.12 m is written as 120 mm and 0.5 is ignored.
  DoorRun run(10, R"("IfcDoorLiningProperties.LiningDepth": 0.12, "LiningDepth": 0.5, "LiningThickness": 0.04,
                     "LiningOffset": 0, "PanelDepth1": 0.04, "PanelWidth1": 1.5, "PanelDepth2": 0.05,
                     "PanelWidth2": 0.6, "PanelDepth3": 0.06, "PanelPosition1": "Left",
                     "PanelPosition": "middle")");
  const VkSmartPtr<VkHvFamilyInstance> door = run.element<VkHvFamilyInstance>(kDoorId);
  const VkDAIObjectId lining = createDoorLiningProperties(*run.model(), *door);
  // Export lengths are millimetres.
  EXPECT_NEAR(run.real(lining, "LiningDepth"), 120.0, 1e-6);
  EXPECT_NEAR(run.real(lining, "LiningThickness"), 40.0, 1e-6);
  // An offset of 0 is a real value and has to be written, unlike a size of 0. Checking isSet()
  // first keeps an absent attribute from passing as 0.
  EXPECT_TRUE(run.isSet(lining, "LiningOffset"));
  EXPECT_NEAR(run.real(lining, "LiningOffset"), 0.0, 1e-12);
  // No parameter was given for these, so they stay unset instead of becoming 0.
  EXPECT_FALSE(run.isSet(lining, "ThresholdDepth"));
  EXPECT_FALSE(run.isSet(lining, "CasingDepth"));

  // Flipped before doorInfo() is called, so that the panel positions below come out mirrored.
  door->setFlipped(true, false);
  const DoorWindowTypeInfo info = run.doorInfo();
  const VkArray<VkDAIObjectId> panels = createDoorPanelProperties(*run.model(), info, *door);
  ASSERT_EQ(panels.size(), 2u);  // the third panel has no width
  // The panel width is a ratio of the door's width, not a length: 1.5 is limited to 1 and 0.6 is
  // kept unscaled, whereas the depth of 0.04 m is converted to 40 mm.
  EXPECT_NEAR(run.real(panels[0], "PanelWidth"), 1.0, 1e-12);
  EXPECT_NEAR(run.real(panels[0], "PanelDepth"), 40.0, 1e-6);
  EXPECT_NEAR(run.real(panels[1], "PanelWidth"), 0.6, 1e-12);
  EXPECT_EQ(run.text(panels[0], "PanelPosition"), "RIGHT");  // left, mirrored
  // There is no PanelPosition2, so the second panel falls back to the unnumbered PanelPosition;
  // mirroring leaves the middle where it is.
  EXPECT_EQ(run.text(panels[1], "PanelPosition"), "MIDDLE");
  const std::string name = run.text(panels[0], "Name");
  // The name ends in the panel's number, counted from 1.
  EXPECT_EQ(name.substr(name.size() - 2), ":1");
  // Both sets come from the same door, so the panel has to enter into the GlobalId to keep the two
  // apart.
  EXPECT_NE(run.text(panels[0], "GlobalId"), run.text(panels[1], "GlobalId"));

  // A panel with a depth but no width parameter has no width, not one of 0.
  DoorRun narrow(10, R"("PanelDepth1": 0.04)");
  const VkArray<VkDAIObjectId> unsized = createDoorPanelProperties(
      *narrow.model(), narrow.doorInfo(), *narrow.element<VkHvFamilyInstance>(kDoorId));
  ASSERT_EQ(unsized.size(), 1u);
  EXPECT_NEAR(narrow.real(unsized[0], "PanelDepth"), 40.0, 1e-6);
  EXPECT_FALSE(narrow.isSet(unsized[0], "PanelWidth"));

  // Without any panel parameter there is still one panel set, with neither depth nor width.
  DoorRun bare(10, "");
  const VkSmartPtr<VkHvFamilyInstance> plain = bare.element<VkHvFamilyInstance>(kDoorId);
  const VkArray<VkDAIObjectId> single = createDoorPanelProperties(*bare.model(), bare.doorInfo(), *plain);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_FALSE(bare.isSet(single[0], "PanelDepth"));
  EXPECT_FALSE(bare.isSet(single[0], "PanelWidth"));
}

// Sizes of a window lining are positive lengths in export units, its offsets
// ratios of the window's size, left as they are; a construction spelt
// "Aluminium" is the aluminium construction.
TEST(WindowPropertiesTest, LiningSizesArePositiveLengthsAndOffsetsRatios) {
  // Type 151 holds the window type parameters. The zero thickness, the negative transom and the
  // offset of 1.5 are each there to be rejected, the offset of 0 to be kept.
  StructureRun run(familyModelText("", "",
                                   R"("LiningDepth": 0.1, "LiningThickness": 0, "TransomThickness": -0.02,
                                      "FirstTransomOffset": 0.25, "SecondTransomOffset": 1.5,
                                      "MullionThickness": 0.05, "FirstMullionOffset": 0,
                                      "ConstructionType": "Aluminium")"));
  run.options().m_FileVersion = 4;
  run.setUp();
  const VkSmartPtr<VkHvElement> type = run.database().getObjectId(151, false).openAs<VkHvElement>();
  const VkDAIObjectId lining = createWindowLiningProperties(*run.model(), *type, VkString());
  // A lining thickness of 0 is no size, and depth and thickness go together.
  EXPECT_FALSE(run.isSet(lining, "LiningDepth"));
  EXPECT_FALSE(run.isSet(lining, "LiningThickness"));
  // A negative thickness is dropped, not turned positive or written as 0.
  EXPECT_FALSE(run.isSet(lining, "TransomThickness"));
  EXPECT_NEAR(run.real(lining, "MullionThickness"), 50.0, 1e-6);
  // Were the ratio treated as a length, it would come out as 250.
  EXPECT_NEAR(run.real(lining, "FirstTransomOffset"), 0.25, 1e-12);
  // A ratio above 1 would lie outside the window and is left out, where a door's panel width is
  // limited to 1 instead.
  EXPECT_FALSE(run.isSet(lining, "SecondTransomOffset"));
  EXPECT_TRUE(run.isSet(lining, "FirstMullionOffset"));
  EXPECT_NEAR(run.real(lining, "FirstMullionOffset"), 0.0, 1e-12);
  EXPECT_EQ(getWindowStyleConstructionType(*run.model(), type.get()).getTextValue(), "ALUMINIUM");
  EXPECT_EQ(getDoorStyleConstructionType(*run.model(), type.get()).getTextValue(), "ALUMINIUM");
}

// A record with geometry gets one default profile, enough for the merge test to count whether the
// profiles were carried over. The depth is taken as given.
DeferredOpening openingRecord(const VkHvObjectId& door, const VkHvObjectId& level, bool filling,
                              bool geometry, double depth) {
  DeferredOpening record;
  record.cuttingElementId = door;
  record.level = level;
  record.isFilling = filling;
  record.hasGeometry = geometry;
  record.depth = depth;
  if (geometry) record.profiles.append(ExtrusionProfileData());
  return record;
}

// The door's record knows that it fills the opening but has no shape; the wall's has the shape and
// a depth of 0.3 but no filling. The merged record needs both halves whichever comes first, hence
// the two orders.
TEST(DeferredOpeningRegistryTest, OneRecordPerDoorNamingItsFillingWhateverTheOrder) {
  DoorRun run(10, "");
  const VkHvObjectId door = run.database().getObjectId(kDoorId, false);
  const VkHvObjectId ground = run.database().getObjectId(3, false);
  const DeferredOpening fromDoor = openingRecord(door, ground, true, false, 0.0);
  const DeferredOpening fromWall = openingRecord(door, ground, false, true, 0.3);
  for (bool doorFirst : {true, false}) {
    SCOPED_TRACE(doorFirst ? "door first" : "wall first");
    DeferredOpeningRegistry registry;
    addDeferredOpening(registry, doorFirst ? fromDoor : fromWall);
    addDeferredOpening(registry, doorFirst ? fromWall : fromDoor);
    ASSERT_EQ(registry.entries().size(), 1u);
    // The entries lead from the cutting element to its levels and from each level to one record.
    const auto& levels = registry.entries().begin()->second;
    ASSERT_EQ(levels.size(), 1u);
    const DeferredOpening& kept = levels.begin()->second;
    EXPECT_TRUE(kept.isFilling);
    EXPECT_TRUE(kept.hasGeometry);
    EXPECT_EQ(kept.profiles.size(), 1u);
    // The depth is copied, not computed, so an exact comparison holds.
    EXPECT_EQ(kept.depth, 0.3);
  }

  // Two records of walls: the first stays.
  DeferredOpeningRegistry walls;
  // Both records have geometry, so the second adds nothing and its 0.5 must not replace 0.3.
  addDeferredOpening(walls, openingRecord(door, ground, false, true, 0.3));
  addDeferredOpening(walls, openingRecord(door, ground, false, true, 0.5));
  EXPECT_EQ(walls.entries().begin()->second.begin()->second.depth, 0.3);

  // With Split the records of two levels stay apart.
  DoorRun split(10, "", "", true);
  // The ids are fetched anew from this run's database, since those above belong to another one.
  const VkHvObjectId splitDoor = split.database().getObjectId(kDoorId, false);
  DeferredOpeningRegistry perLevel;
  addDeferredOpening(perLevel,
                     openingRecord(splitDoor, split.database().getObjectId(3, false), true, false, 0.0));
  // A null level counts as a level of its own, so this record stays beside the one of level 3 and
  // the door keeps two entries.
  addDeferredOpening(perLevel, openingRecord(splitDoor, VkHvObjectId(), false, true, 0.3));
  EXPECT_EQ(perLevel.entries().begin()->second.size(), 2u);
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
