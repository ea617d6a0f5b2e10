// GlobalIds: the MD5 digest and its compressed form, the texts of the
// sources, parameter-given ids, the project, site and type GlobalIds, and
// uniqueness within a run.

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "hv/vk_hv_family.h"
#include "ifc/global_id.h"
#include "ifc/global_id_registry.h"
#include "ifc/md5_digest.h"
#include "ifc/md5_lanes.h"
#include "run/export_state.h"
#include "src/ifc/hv_test_model.h"
#include "src/ifc/ifc_test_model.h"
#include "src/ifc/test_printers.h"

namespace WQ_IFCEXPORT::testing {
namespace {

std::string hex(const Md5Digest& digest) {
  std::string s;
  for (const std::uint8_t b : digest) {
    char buffer[3];
    std::snprintf(buffer, sizeof buffer, "%02x", b);
    s += buffer;
  }
  return s;
}

std::string id(const VkDAI::CompressedGUID& guid) {
  return std::string(guid.view());
}

GuidSource named(const char* text) {
  return GuidSource{text, {}, kNameBasedGuid};
}

class GlobalIdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetExportState();
    getGlobalIdRegistry().clear();
  }
  void TearDown() override { SetUp(); }
  HvTestModel hv;
};

TEST_F(GlobalIdTest, Md5KnownAnswersAndTheirCompressedIds) {
  // RFC 1321's test suite, and the GlobalIds of those digests taken as one
  // big-endian 128-bit number written in the IFC base-64 alphabet.
  const struct {
    const char* text;
    const char* digest;
    const char* globalId;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e", "3K7OpPZm2o1Ec02PZi_49_"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72", "2G0L2OFD9FiDQMFtqeuNzo"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6",
       "2U47sTDoksWclO7JL2f1dM"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hex(Md5::of(c.text)), c.digest) << c.text;
    EXPECT_EQ(id(resolveGuidSource(named(c.text))), c.globalId) << c.text;
  }
  // The run's digests share one state: each starts afresh.
  EXPECT_EQ(id(resolveGuidSource(named(""))), cases[0].globalId);
  Md5 pieces;
  pieces.update("The quick brown fox ");
  pieces.update("");
  pieces.update("jumps over the lazy dog");
  EXPECT_EQ(hex(pieces.final()), cases[2].digest);
  // The rest of RFC 1321's suite: over one block and over two.
  const std::pair<const char*, const char*> rfcSuite[] = {
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [text, digest] : rfcSuite) EXPECT_EQ(hex(Md5::of(text)), digest) << text;
  // Side by side in lanes, each lane its own digest.
  const std::string_view texts[] = {cases[0].text, cases[1].text, cases[2].text};
  Md5Digest digests[3];
  md5OfShortTexts(texts, digests);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(hex(digests[i]), cases[i].digest) << cases[i].text;
}

// The digest of libcrypto, which the GlobalIds of earlier exports were made
// with: for every length around the ends of one, two and three blocks, where
// the padding spills into a block of its own, and for the text fed whole and
// in pieces that start and end everywhere in a block.
TEST_F(GlobalIdTest, Md5AgreesWithLibcryptoForEveryLengthAndEveryFeed) {
  std::string bytes;
  for (std::size_t i = 0; i < 3 * 64 + 9; ++i) bytes += static_cast<char>(91 * i + 5);
  const auto reference = [](std::string_view text) {
    Md5Digest digest{};
    unsigned int length = 0;
    EXPECT_EQ(EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr), 1);
    return digest;
  };
  Md5 reused;
  for (std::size_t length = 0; length <= bytes.size(); ++length) {
    const std::string_view text(bytes.data(), length);
    const std::string expected = hex(reference(text));
    EXPECT_EQ(hex(Md5::of(text)), expected) << "length " << length;
    for (const std::size_t piece : {1, 7, 55, 63, 64, 65}) {
      for (std::size_t at = 0; at < length; at += piece) reused.update(text.substr(at, piece));
      EXPECT_EQ(hex(reused.final()), expected) << "length " << length << " in pieces of " << piece;
    }
  }
}

// Every length a lane takes, in batches of every size up to a full one, gives
// the digest of the text alone.
TEST_F(GlobalIdTest, Md5LanesAgreeWithTheDigestOfEachTextAlone) {
  // Bytes above 0x7f among them.
  std::string bytes;
  for (std::size_t i = 0; i < kMd5ShortText; ++i) bytes += static_cast<char>(37 * i + 11);
  std::vector<std::string_view> texts;
  for (std::size_t length = 0; length <= kMd5ShortText; ++length) texts.emplace_back(bytes.data(), length);
  for (std::size_t batch = 1; batch <= kMd5Lanes; ++batch) {
    for (std::size_t first = 0; first < texts.size(); first += batch) {
      const std::size_t count = std::min(batch, texts.size() - first);
      std::vector<Md5Digest> digests(count);
      md5OfShortTexts(std::span(texts).subspan(first, count), digests);
      for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(hex(digests[i]), hex(Md5::of(texts[first + i])))
            << "length " << first + i << " in " << batch;
    }
  }
  // Refused: a text past one block, more texts than lanes, digests not one per text.
  const std::string tooLong(kMd5ShortText + 1, 'x');
  std::vector<Md5Digest> one(1);
  EXPECT_THROW(md5OfShortTexts(std::vector<std::string_view>{tooLong}, one), VkError);
  const std::vector<std::string_view> nine(kMd5Lanes + 1, "x");
  std::vector<Md5Digest> nineDigests(nine.size());
  EXPECT_THROW(md5OfShortTexts(nine, nineDigests), VkError);
  EXPECT_THROW(md5OfShortTexts(std::span(texts).subspan(0, 2), one), VkError);
}

TEST_F(GlobalIdTest, SourcesJoinTheirPartsExactly) {
  auto door = hv.add(L"Door");
  const GuidSource a = makeSubElementGuidSource(door.get(), "Panel");
  EXPECT_EQ(id(resolveGuidSource(a)), id(resolveGuidSource(makeSubElementGuidSource(door.get(), "Panel"))));
  EXPECT_NE(id(resolveGuidSource(a)), id(resolveGuidSource(makeSubElementGuidSource(door.get(), "panel"))));
  EXPECT_EQ(a.text, VkAnsiString(getElementGuid(door.get()).toString() + "Sub-element:Panel"));
  EXPECT_EQ(makeTwoElementGuidSource("Joint", door.get(), door.get()).text,
            VkAnsiString("Joint") + getElementGuid(door.get()).view() + getElementGuid(door.get()).view());
  // A missing part is never hashed: the source falls back to the run's sequence.
  EXPECT_EQ(makeSubElementGuidSource(nullptr, "Panel").kind, kNoGuidSource);
  EXPECT_EQ(makeTwoElementGuidSource("Joint", door.get(), nullptr).kind, kNoGuidSource);
  EXPECT_EQ(makeNamedInstanceGuidSource("Rel", VkDAIObjectId()).kind, kNoGuidSource);
  EXPECT_EQ(makeInstanceScopedGuidSource("Rel", "Set", VkDAIObjectId()).kind, kNoGuidSource);
  EXPECT_EQ(makeInstanceScopedGuidSource("Rel", "Set", std::string_view()).kind, kNoGuidSource);
}

TEST_F(GlobalIdTest, ProjectScopedTextsCarryOnlyTheirOwnSeparator) {
  IfcTestModel m(VkDAI::kIfc4);
  const VkDAIObjectId project = m.wallInstance();  // any instance with a GlobalId serves as the project
  setProjectInstance(project);
  EXPECT_EQ(id(resolveGuidSource(makeProjectScopedGuidSource("Group:", "Walls"))),
            id(resolveGuidSource(makeProjectScopedGuidSource("Group", ":Walls"))));
  // Hashed as it is made: the same GlobalId as the joined text, also for a
  // text too long to be joined on the stack.
  const VkAnsiString longName(std::string(300, 'n'));
  for (const VkAnsiString& a : {VkAnsiString("a"), longName}) {
    EXPECT_EQ(id(resolveGuidSource(makeInstanceScopedGuidSource(a, "b", project))),
              id(nameBasedGuid((a + ":b:" + m.text(project, VkIfc::kGlobalId).c_str()).view())))
        << a.c_str();
  }
}

TEST_F(GlobalIdTest, ValidGuidStrings) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {{"0123456789ABCDEFGHIJab", true},  {"3$_$_$_$_$_$_$_$_$_$_$", true},
               {"0123456789ABCDEFGHIJa", false},  {"0123456789ABCDEFGHIJabc", false},
               {"01234567-9ABCDEFGHIJab", false}, {"01234567 9ABCDEFGHIJab", false},
               {"4123456789ABCDEFGHIJab", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(isValidGuidString(c.text), c.valid) << c.text;
}

TEST_F(GlobalIdTest, ParameterGuidsNamedBeforeBuiltIn) {
  auto info = hv.addProjectInfo(L"Project");
  const VkHvObjectId named =
      hv.addParameter(L"IfcProjectGUID", VkHv::StorageType::kString, VkHvGroupTypeId::kIfc);
  const VkHvObjectId builtIn = hv.db()->getObjectId(VkHv::BuiltInParameter::kIfcProjectGuid, false);
  info->setParam(VkHv::BuiltInParameter::kIfcProjectGuid, VkString(L"1111111111111111111111"));
  info->setParam(named.getHandle(), VkString(L"not a GlobalId"));
  EXPECT_EQ(id(readGuidParameter(*info, L"IfcProjectGUID", builtIn).guid), "1111111111111111111111");
  info->setParam(named.getHandle(), VkString(L"2222222222222222222222"));
  EXPECT_EQ(id(readGuidParameter(*info, L"IfcProjectGUID", builtIn).guid), "2222222222222222222222");
  EXPECT_EQ(id(getProjectInfoGuid(hv.db(), kProjectGuid)), "2222222222222222222222");
  // A GUID in its 36-character form is no GlobalId.
  info->setParam(VkHv::BuiltInParameter::kIfcProjectGuid, VkString(L"3f2504e0-4f89-11d3-9a0c-0305e82c3301"));
  info->setParam(named.getHandle(), VkString(L""));
  EXPECT_EQ(readGuidParameter(*info, L"IfcProjectGUID", builtIn).kind, kNoGuidSource);
}

TEST_F(GlobalIdTest, ProjectSiteAndBuildingIdsAreStableAndDistinct) {
  hv.addProjectInfo(L"Project");
  const std::string project = id(getProjectInfoGuid(hv.db(), kProjectGuid));
  const std::string site = id(getProjectInfoGuid(hv.db(), kSiteGuid));
  const std::string building = id(getProjectInfoGuid(hv.db(), kBuildingGuid));
  EXPECT_EQ(std::set<std::string>({project, site, building}).size(), 3u);
  EXPECT_EQ(id(getProjectInfoGuid(hv.db(), kProjectGuid)), project);
  EXPECT_EQ(id(getSiteGuid(hv.db(), nullptr)), site);
  getGlobalIdRegistry().clear();  // a second run of the same model
  EXPECT_EQ(id(getProjectInfoGuid(hv.db(), kProjectGuid)), project);
  EXPECT_NE(id(getProjectInfoGuid(hv.db(), -13)), id(getProjectInfoGuid(hv.db(), -13)));
  // Another model has other ids.
  HvTestModel other;
  other.db()->setIdentity(VkGUID::generate());
  other.addProjectInfo(L"Project");
  EXPECT_NE(id(getProjectInfoGuid(other.db(), kProjectGuid)), project);
}

TEST_F(GlobalIdTest, TypeGuidsOfDoorsDifferFromTheirTypesAndFromEachOther) {
  IfcTestModel m(VkDAI::kIfc4);
  auto typeA = hv.add<VkHvFamilySymbol>(L"A");
  auto typeB = hv.add<VkHvFamilySymbol>(L"B");
  const EntityTypeInfo door(m.model()->getEntityDefinition("IfcDoor"),
                            m.model()->getEntityDefinition("IfcDoorType"), "DOOR", m.model());
  const EntityTypeInfo wall(m.model()->getEntityDefinition("IfcWall"),
                            m.model()->getEntityDefinition("IfcWallType"), "STANDARD", m.model());
  EXPECT_NE(id(getTypeGuid(typeA.get(), door)), id(getTypeGuid(typeB.get(), door)));
  EXPECT_NE(id(getTypeGuid(typeA.get(), door)), id(getElementGuid(typeA.get())));
  EXPECT_EQ(id(getTypeGuid(typeA.get(), wall)), id(getElementGuid(typeA.get())));
  // A door type without type element gets a GlobalId of its own on every call.
  EXPECT_NE(id(getTypeGuid(nullptr, door)), id(getTypeGuid(nullptr, door)));
}

TEST_F(GlobalIdTest, IndexedAndGeneratedIdsAreTheSameInEveryRun) {
  auto wall = hv.add(L"Wall");
  EXPECT_EQ(id(getElementIndexedGuid(wall.get(), 1)), id(getElementIndexedGuid(wall.get(), 1)));
  EXPECT_NE(id(getElementIndexedGuid(wall.get(), 1)), id(getElementIndexedGuid(wall.get(), 2)));
  EXPECT_NE(id(getElementIndexedGuid(wall.get(), 1)), id(getElementGuid(wall.get())));
  const std::string first = id(generateGuid());
  const std::string second = id(generateGuid());
  EXPECT_NE(first, second);
  EXPECT_NE(id(getElementIndexedGuid(wall.get(), 0)), first);
  getGlobalIdRegistry().clear();
  EXPECT_EQ(id(generateGuid()), first);
  EXPECT_EQ(id(generateGuid()), second);
}

// The run's sequence is named after the project information of the run's
// database, and follows it when the run's database is another one.
TEST_F(GlobalIdTest, GeneratedIdsAreNamedAfterTheRunsProjectInformation) {
  const auto sequenceId = [](const VkHvElement& info, int n) {
    return id(nameBasedGuid(std::string(VkDAI::CompressedGUID(info.getExportId()).view()) +
                            "Generated:" + std::to_string(n)));
  };
  auto info = hv.addProjectInfo(L"Project");
  setDatabase(hv.db());
  EXPECT_EQ(id(generateGuid()), sequenceId(*info, 1));
  EXPECT_EQ(id(generateGuid()), sequenceId(*info, 2));
  HvTestModel other;
  other.db()->setIdentity(VkGUID::generate());
  auto otherInfo = other.addProjectInfo(L"Project");
  setDatabase(other.db());
  EXPECT_EQ(id(generateGuid()), sequenceId(*otherInfo, 3));
  setDatabase(nullptr);
  EXPECT_EQ(id(generateGuid()), id(nameBasedGuid("Generated:4")));
  // Back to the first database, on through many batches of digests made
  // ahead, past numbers that gain a digit within a batch (99 to 100).
  setDatabase(hv.db());
  for (int n = 5; n <= 1010; ++n) EXPECT_EQ(id(generateGuid()), sequenceId(*info, n)) << n;
}

TEST_F(GlobalIdTest, IsElementGuidComparesTheFirst22Characters) {
  auto wall = hv.add(L"Wall");
  const std::string guid = id(getElementGuid(wall.get()));
  EXPECT_TRUE(isElementGuid(*wall, VkAnsiString(guid + "-suffix")));
  EXPECT_FALSE(isElementGuid(*wall, VkAnsiString(guid.substr(0, 21))));
}

TEST_F(GlobalIdTest, AClaimedIdIsNeverWrittenTwice) {
  GlobalIdRegistry& registry = getGlobalIdRegistry();
  const VkDAI::CompressedGUID wanted = nameBasedGuid("relation");
  const std::string first = id(registry.claim(wanted));
  const std::string second = id(registry.claim(wanted));
  const std::string third = id(registry.claim(wanted));
  EXPECT_EQ(first, id(wanted));
  EXPECT_EQ(std::set<std::string>({first, second, third}).size(), 3u);
  EXPECT_EQ(second, id(nameBasedGuid(VkAnsiString(first + "#1"))));
  registry.clear();
  EXPECT_EQ(id(registry.claim(wanted)), first);
}

// The registry keeps the key and hash of the GlobalId it hashed last, so that
// a claim right after the GlobalId was made or its claim prefetched does not
// hash it again. Whatever was hashed before, and also in a registry that has
// hashed nothing yet, a claimed GlobalId must be found claimed, and claimed
// again must give another.
TEST_F(GlobalIdTest, AClaimFindsItsGlobalIdWhateverWasHashedBefore) {
  const auto sequence = [](GlobalIdRegistry& registry) {
    return registry.nextSequenceGuid(nullptr, [] { return SequenceScope{"TestScope:", 64}; });
  };
  const struct {
    const char* before;
    std::function<VkDAI::CompressedGUID(GlobalIdRegistry&)> wanted;
  } cases[] = {
      {"nothing, the unset GlobalId", [](GlobalIdRegistry&) { return VkDAI::CompressedGUID(); }},
      {"nothing", [](GlobalIdRegistry&) { return nameBasedGuid("a"); }},
      {"its prefetch",
       [](GlobalIdRegistry& registry) {
         const VkDAI::CompressedGUID guid = nameBasedGuid("a");
         registry.prefetchClaim(guid);
         return guid;
       }},
      {"its prefetch, then another's",
       [](GlobalIdRegistry& registry) {
         const VkDAI::CompressedGUID guid = nameBasedGuid("a");
         registry.prefetchClaim(guid);
         registry.prefetchClaim(nameBasedGuid("b"));
         return guid;
       }},
      {"its making in the sequence", sequence},
      {"its making, then the sequence's next",
       [&](GlobalIdRegistry& registry) {
         const VkDAI::CompressedGUID guid = sequence(registry);
         sequence(registry);
         return guid;
       }},
      {"its making and its prefetch",
       [&](GlobalIdRegistry& registry) {
         const VkDAI::CompressedGUID guid = sequence(registry);
         registry.prefetchClaim(guid);
         return guid;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    GlobalIdRegistry registry;
    const VkDAI::CompressedGUID wanted = c.wanted(registry);
    EXPECT_EQ(id(registry.claim(wanted)), id(wanted));
    EXPECT_TRUE(registry.isClaimed(wanted));
    EXPECT_NE(id(registry.claim(wanted)), id(wanted));
    EXPECT_TRUE(registry.isClaimed(wanted));
  }
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
