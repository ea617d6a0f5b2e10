// The kind checks and attribute readers, and what the creator engine
// guarantees around them: a refused instance leaves no trace, texts keep
// every character.

#include <gtest/gtest.h>

#include "dai/vk_ifc_file.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_materials.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "kernel/vk_error.h"
#include "kernel/vk_stream_buf.h"
#include "src/ifc/ifc_test_model.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using namespace VkIfc;

class InstanceChecksTest : public ::testing::Test {
 protected:
  VkResult codeOf(const std::function<void()>& check) {
    try {
      check();
    } catch (const VkError& error) {
      return error.code();
    }
    return eOk;
  }
  IfcTestModel m{VkDAI::kIfc4};
};

TEST_F(InstanceChecksTest, KindChecks) {
  const VkDAIObjectId placement = m.placement3D();
  const VkDAIObjectId point = m.point(1, 2, 3);
  EXPECT_EQ(codeOf([&] { checkInstanceKind({}, true, kIfcPlacement); }), eOk);
  EXPECT_EQ(codeOf([&] { checkInstanceKind({}, false, kIfcPlacement); }), eNullObjectPointer);
  EXPECT_EQ(codeOf([&] { checkInstanceKind(placement, false, kIfcPlacement); }), eOk);
  EXPECT_EQ(codeOf([&] { checkInstanceKind(placement, false, kIfcCartesianPoint); }), eWrongEntityType);
  const VkArray<VkDAIObjectId> mixed{point, VkDAIObjectId(), placement};
  EXPECT_EQ(codeOf([&] { checkInstanceKinds(mixed, true, kIfcCartesianPoint); }), eWrongEntityType);
  EXPECT_EQ(codeOf([&] { checkInstanceKinds(mixed, false, kIfcCartesianPoint); }), eNullObjectPointer);
  EXPECT_EQ(codeOf([&] { checkInstanceKindAny(point, true, EntityKinds()); }), eWrongEntityType);
  EXPECT_EQ(codeOf([&] { checkInstanceKindAny({}, true, EntityKinds()); }), eOk);
  EXPECT_FALSE(isInstanceKindOf({}, kIfcRoot));
  EXPECT_TRUE(isInstanceKindOf(point, kIfcPoint));  // through the supertypes
  // An id that names no live instance: a deleted one, or one past the last.
  const VkDAIObjectId deleted = m.point(4, 5, 6);
  ASSERT_EQ(m.model()->deleteInstance(deleted), eOk);
  const VkDAIObjectId pastTheLast(m.model(), 1u << 30);
  for (const VkDAIObjectId& gone : {deleted, pastTheLast}) {
    EXPECT_EQ(codeOf([&] { checkInstanceKind(gone, true, kIfcCartesianPoint); }), eInvalidObjectId);
    EXPECT_FALSE(isInstanceKindOf(gone, kIfcCartesianPoint));
  }
}

// A list is checked entry by entry against the kinds in each entry's own
// schema, however long the list of kinds and wherever the wrong entry is;
// so it is with the kinds resolved ahead in the schema of one of the models,
// and so is each entry alone.
TEST_F(InstanceChecksTest, ListKindChecksHoldForEveryEntryAndSchema) {
  const VkDAIObjectId point = m.point(1, 2, 3), placement = m.placement3D();
  // Made second: a test model starts a run of its own.
  IfcTestModel older{VkDAI::kIfc2x3};
  const VkDAIObjectId olderPoint = older.point(1, 2, 3), olderDirection = older.direction(0, 0, 1);
  const std::vector<EntityId> pointOnly{kIfcCartesianPoint};
  const std::vector<EntityId> pointPlacementOrDirection{kIfcCartesianPoint, kIfcPlacement, kIfcDirection};
  // Nine kinds, the accepted one last: more than are resolved ahead.
  const std::vector<EntityId> manyKinds{kIfcWall,   kIfcSlab, kIfcBeam,  kIfcColumn,        kIfcDoor,
                                        kIfcWindow, kIfcRoof, kIfcStair, kIfcCartesianPoint};
  const struct {
    VkArray<VkDAIObjectId> ids;
    const std::vector<EntityId>* kinds;
    VkResult expected;
  } cases[] = {
      {{point, olderPoint}, &pointOnly, eOk},
      {{olderPoint, point, olderDirection, placement}, &pointPlacementOrDirection, eOk},
      {{point, olderPoint, placement}, &pointOnly, eWrongEntityType},
      {{olderPoint, point, olderDirection}, &pointOnly, eWrongEntityType},
      {{point, olderPoint}, &manyKinds, eOk},
      {{point, olderDirection}, &manyKinds, eWrongEntityType},
  };
  for (const auto& c : cases) {
    const EntityKinds kinds(c.kinds->data(), c.kinds->size());
    EXPECT_EQ(codeOf([&] { checkInstanceKindsAny(c.ids, false, kinds); }), c.expected)
        << c.ids.size() << " entries, " << kinds.size() << " kinds";
    for (const VkDAI::Model* schemaOf : {m.model(), older.model()}) {
      const ResolvedKinds resolved(kinds, *schemaOf->underlyingSchema());
      EXPECT_EQ(codeOf([&] { checkInstanceKindsAny(c.ids, false, resolved); }), c.expected)
          << c.ids.size() << " entries, " << kinds.size() << " kinds resolved in "
          << schemaOf->underlyingSchema()->name().c_str();
      for (const VkDAIObjectId& id : c.ids) {
        EXPECT_EQ(codeOf([&] { checkInstanceKindAny(id, false, resolved); }),
                  codeOf([&] { checkInstanceKindAny(id, false, kinds); }))
            << "#" << id.getHandle();
      }
    }
  }
}

TEST_F(InstanceChecksTest, Readers) {
  const VkDAIObjectId wall = m.wallInstance();
  EXPECT_EQ(getObjectPlacement(wall), m.localPlacement());
  EXPECT_EQ(codeOf([&] { getObjectPlacement(m.direction(1, 0, 0)); }), eWrongEntityType);
  EXPECT_TRUE(getProductRepresentation(m.localPlacement()).isNull());
  EXPECT_TRUE(getProductRepresentation({}).isNull());
  EXPECT_TRUE(getShapeRepresentations(wall).isEmpty());
  EXPECT_EQ(getPointCoordinates(m.point2D(1, 2)).size(), 2u);
  EXPECT_EQ(getPlacementLocation(m.placement3D()), m.ref(m.placement3D(), kLocation));
  EXPECT_EQ(codeOf([&] { getIsDecomposedBy({}); }), eNullObjectPointer);
  EXPECT_TRUE(getIsDecomposedBy(wall).isEmpty());
  EXPECT_EQ(getObjectTypeText(wall), VkString());
  EXPECT_EQ(getInstanceEntity(wall)->name(), VkAnsiString("IfcWall"));
  setInstanceName(wall, L"Named");
  setInstanceName(wall, L"");
  EXPECT_EQ(m.text(wall, kName), "Named");
}

TEST_F(InstanceChecksTest, ARefusedInstanceLeavesTheModelAsItWas) {
  const VkDAIObjectId placement = m.localPlacement();
  const unsigned before = m.instanceCount();
  // A check fails before anything is made.
  EXPECT_THROW(createIfcWall(m.model(), nullptr, m.nextGuid(), {}, placement, {}, L""), VkError);
  // The schema's rules refuse an instance whose required attributes are not all set
  // (an IFC4 constituent needs its material) after its fields are written.
  EXPECT_THROW(createIfcMaterialConstituent(m.model(), {}, L"Core", L"", nullptr, L""), VkError);
  EXPECT_EQ(m.instanceCount(), before);
}

TEST_F(InstanceChecksTest, TextsKeepEveryCharacter) {
  const VkString name = L"Stra\u00dfenfl\u00fcgel \u6771\u4eac 'A' \\ 1";
  const VkDAIObjectId wall = createIfcWall(m.model(), nullptr, m.nextGuid(), m.ownerHistory(), {}, {}, L"");
  setInstanceName(wall, name);
  EXPECT_EQ(readTextAttribute(*m.open(wall), kName), name);
  auto file = VkIfcFile::createObject(m.model());
  auto stream = VkMemoryStreamBuf::createObject();
  ASSERT_EQ(file->writeFile(VkStreamBufPtr(stream.get())), eOk);
  const std::string text = stream->data();
  EXPECT_NE(text.find("\\X2\\"), std::string::npos);
  for (const unsigned char c : text) EXPECT_LT(c, 0x80) << "a raw non-ASCII byte in the STEP text";
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
