/*
 * Runs tables of creator cases against real models. Each case is repeated for every schema whose
 * bit it sets; each repetition makes a fresh model, calls the creator and compares either the
 * error code or the instance's entity and attributes with what the case states.
 */
#include "src/ifc/creator_cases.h"

#include <gtest/gtest.h>

#include "kernel/vk_error.h"

namespace WQ_IFCEXPORT::testing {
namespace {

void checkExpectation(IfcTestModel& m, const VkDAIObjectId& id, const Expect& e) {
  const char* attribute = VkIfc::attributeName(e.attribute);
  switch (e.kind) {
    case Expect::kUnset:
      EXPECT_FALSE(m.isSet(id, e.attribute)) << attribute << " is set";
      break;
    case Expect::kText:
      EXPECT_EQ(m.text(id, e.attribute), e.text) << attribute;
      break;
    case Expect::kReal:
      // Checked apart from the value, so that an unset attribute is reported as such.
      EXPECT_TRUE(m.isSet(id, e.attribute)) << attribute << " is unset";
      EXPECT_DOUBLE_EQ(m.real(id, e.attribute), e.number) << attribute;
      break;
    case Expect::kCount:
      EXPECT_EQ(m.count(id, e.attribute), static_cast<int>(e.number)) << attribute;
      break;
    case Expect::kBool: {
      // Starts as the opposite of the expected value, so a read that leaves it untouched cannot
      // pass by chance.
      bool value = !e.number;
      EXPECT_TRUE(m.attr(id, e.attribute).getValue(value)) << attribute << " holds no truth value";
      EXPECT_EQ(value, e.number != 0.0) << attribute;
      break;
    }
    case Expect::kLogical: {
      VkDAI::Logical value = VkDAI::Logical::kFalse;
      EXPECT_TRUE(m.attr(id, e.attribute).getValue(value)) << attribute << " holds no logical";
      EXPECT_EQ(static_cast<double>(value), e.number) << attribute;
      break;
    }
  }
}

// The instances of the entity in the model, subtypes excluded.
std::size_t instanceCount(const IfcTestModel& m, const char* entity) {
  const auto extent = m.model()->getEntityExtent_(entity, false);
  return extent ? extent->getInstanceSet().size() : 0;
}

void runCase(const CreatorCase& c, VkDAI::SchemaId schema) {
  SCOPED_TRACE(std::string(c.name) + " in " + schemaName(schema));
  IfcTestModel m(schema);
  // A case without an entity has nothing to count.
  const std::size_t before = *c.entity ? instanceCount(m, c.entity) : 0;
  VkDAIObjectId id;
  try {
    id = c.create(m);
  } catch (const VkError& error) {
    // Also catches a throw in a case that expects success, since its code then differs from eOk.
    EXPECT_EQ(error.code(), c.error) << error.what();
    if (*c.entity) {
      EXPECT_EQ(instanceCount(m, c.entity), before) << "a failed creator left its " << c.entity;
    }
    return;
  }
  // Reached only when nothing was thrown, so a case that expects an error fails here.
  ASSERT_EQ(c.error, eOk) << "expected error " << c.error;
  if (!*c.entity) {
    EXPECT_TRUE(id.isNull());
    return;
  }
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(m.entityName(id), c.entity);
  for (const Expect& e : c.expect) checkExpectation(m, id, e);
}

}  // namespace

void runCreatorCases(const std::vector<CreatorCase>& cases) {
  const std::pair<unsigned, VkDAI::SchemaId> schemas[] = {
      {k2x3, VkDAI::kIfc2x3}, {k4, VkDAI::kIfc4}, {k4x3, VkDAI::kIfc4x3}};
  for (const CreatorCase& c : cases) {
    // The mask is tested bit by bit: kFrom4 is 2 | 4 = 6, which skips IFC2X3 and runs the other
    // two.
    for (const auto& [bit, schema] : schemas) {
      if (c.schemas & bit) runCase(c, schema);
    }
  }
}

}  // namespace WQ_IFCEXPORT::testing
