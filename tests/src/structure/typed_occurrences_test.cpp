// Which kind attributes of occurrences are left to their type object.

#include <gtest/gtest.h>

#include <string>

#include "ifc/entity_factory.h"
#include "src/ifc/ifc_test_model.h"
#include "structure/typed_occurrences.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// The literals of a door's PredefinedType and OperationType; null: unset.
struct DoorKinds {
  const char* predefined;
  const char* operation;
};

// The inputs mark a missing attribute with a null pointer, while the expected values in left spell
// it "unset".
struct KindCase {
  const char* what;
  DoorKinds type;
  DoorKinds occurrence;
  DoorKinds left;  // the occurrence's afterwards
};

// Serves IfcDoor and IfcDoorType alike, since in IFC4 both take their two kinds from the same
// enumerations.
VkDAIObjectId door(IfcTestModel& m, const char* entity, const DoorKinds& kinds) {
  const auto instance = m.model()->createEntityInstance(entity);
  const auto put = [&](const char* attribute, const char* enumeration, const char* literal) {
    if (!literal) return;
    VkDAI::Enum value = createEnumValue(m.model(), enumeration);
    // A failed assertion leaves only the lambda: the test is marked failed, the attribute stays
    // unset and the door is still appended.
    ASSERT_TRUE(value.setTextValue(literal)) << literal;
    instance->putAttr(attribute, value);
  };
  put("PredefinedType", "IfcDoorTypeEnum", kinds.predefined);
  put("OperationType", "IfcDoorTypeOperationEnum", kinds.operation);
  return m.model()->appendEntityInstance(instance);
}

std::string literalOrUnset(IfcTestModel& m, const VkDAIObjectId& id, VkIfc::AttributeId attribute) {
  return m.isSet(id, attribute) ? m.text(id, attribute) : "unset";
}

TEST(TypedOccurrences, AKindGoesWhenItAddsNothingToTheTypesOrTheTypesPredefinedTypeOverridesIt) {
  // The two attributes follow different rules. With type DOOR / SINGLE_SWING_LEFT and occurrence
  // GATE / DOUBLE_SWING_LEFT, GATE goes because the type's DOOR overrides it, but the differing
  // swing stays. Once the type says NOTDEFINED, GATE stays too.
  const KindCase cases[] = {
      {"the type's own literals",
       {"DOOR", "SINGLE_SWING_LEFT"},
       {"DOOR", "SINGLE_SWING_LEFT"},
       {"unset", "unset"}},
      {"not defined adds nothing",
       {"DOOR", "SINGLE_SWING_LEFT"},
       {"NOTDEFINED", "NOTDEFINED"},
       {"unset", "unset"}},
      {"a swing of its own stays",
       {"DOOR", "SINGLE_SWING_LEFT"},
       {"GATE", "DOUBLE_SWING_LEFT"},
       {"unset", "DOUBLE_SWING_LEFT"}},
      {"a type not defined overrides nothing",
       {"NOTDEFINED", "SINGLE_SWING_LEFT"},
       {"GATE", "SINGLE_SWING_LEFT"},
       {"GATE", "unset"}},
      {"a type without operation leaves it",
       {"DOOR", nullptr},
       {"DOOR", "DOUBLE_SWING_LEFT"},
       {"unset", "DOUBLE_SWING_LEFT"}},
      {"unset stays unset", {"DOOR", "SINGLE_SWING_LEFT"}, {nullptr, nullptr}, {"unset", "unset"}},
  };
  for (const KindCase& c : cases) {
    // A new model for each case keeps doors of earlier cases out of the call.
    IfcTestModel m(VkDAI::kIfc4);
    const VkDAIObjectId type = door(m, "IfcDoorType", c.type);
    const VkDAIObjectId occurrence = door(m, "IfcDoor", c.occurrence);
    leaveTypeGivenKindsUnset(type, {occurrence});
    EXPECT_EQ(literalOrUnset(m, occurrence, VkIfc::kPredefinedType), c.left.predefined) << c.what;
    EXPECT_EQ(literalOrUnset(m, occurrence, VkIfc::kOperationType), c.left.operation) << c.what;
    // The type must keep its own literal. Each case gives the type one, as a null pointer could
    // not be compared with a string.
    EXPECT_EQ(literalOrUnset(m, type, VkIfc::kPredefinedType), c.type.predefined) << c.what;
  }
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
