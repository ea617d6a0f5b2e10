/*
 * Checks how the coordinate-system text of a site becomes a name, a description, an EPSG code, an
 * axis unit and a datum. One group of cases gives authority strings straight to
 * epsgCodeFromAuthority; the others put XML on a site object and read it back through the parser.
 * For texts that give no fields, MessageCapture tells a refused text, which prints a reason, from
 * one that merely holds no projected system.
 */
#include "placement/geo_coordinate_system.h"

#include <gtest/gtest.h>

#include "hv/vk_hv_project_info.h"
#include "kernel/vk_rx_object_impl.h"
#include "src/module/message_capture.h"

using namespace WQ_IFCEXPORT;

namespace {

GeoCoordinateSystem parse(const std::wstring& xml) {
  const auto site = VkRxObjectImpl<VkHvGeoSite>::createObject();
  site->setGeoCoordinateSystem(xml);
  return parseGeoCoordinateSystem(site.get());
}

struct AuthorityCase {
  const wchar_t* authority;
  const wchar_t* code;
};

class AuthorityTest : public ::testing::TestWithParam<AuthorityCase> {};

TEST_P(AuthorityTest, GivesTheEpsgCodeOfTheFirstNumber) {
  EXPECT_EQ(epsgCodeFromAuthority(GetParam().authority), VkString(GetParam().code));
}

// Leading zeros are dropped, so 0031467 gives 31467, and the prefix may be in lower case. The 9 of
// v9 does not count as the number, which leaves 4326. Another authority, a missing number or ten
// digits give an empty code.
INSTANTIATE_TEST_SUITE_P(Texts, AuthorityTest,
                         ::testing::Values(AuthorityCase{L"EPSG:25832", L"EPSG:25832"},
                                           AuthorityCase{L"EPSG, 25832", L"EPSG:25832"},
                                           AuthorityCase{L"epsg::0031467", L"EPSG:31467"},
                                           AuthorityCase{L"EPSG, v9, 4326", L"EPSG:4326"},
                                           AuthorityCase{L"EPSG", L""}, AuthorityCase{L"ESRI:102100", L""},
                                           AuthorityCase{L"EPSG:1234567890", L""}));

TEST(GeoCoordinateSystem, ReadsTheFieldsInsideAndAfterTheProjectedSystem) {
  const GeoCoordinateSystem fields = parse(
      LR"(<Dictionary>
      <ProjectedCoordinateSystem id="DHDN.GK3">
        <Name>DHDN / 3-degree Gauss-Kruger zone 3</Name>
        <Description>Gauss-Kruger zone 3</Description>
        <Authority>EPSG, 31467</Authority>
        <Axis uom="Metre"><Name>Easting</Name></Axis>
      </ProjectedCoordinateSystem>
      <datumid>DHDN</datumid>
      <DatumId>second</DatumId>
    </Dictionary>)");
  // The name inside Axis, Easting, comes later in the text and must not replace the name of the
  // system itself.
  EXPECT_EQ(fields.name, VkString(L"DHDN / 3-degree Gauss-Kruger zone 3"));
  EXPECT_EQ(fields.description, VkString(L"Gauss-Kruger zone 3"));
  EXPECT_EQ(fields.epsgCode, VkString(L"EPSG:31467"));
  EXPECT_EQ(fields.axisUnit, VkString(L"Meter"));
  // The datum stands after the projected system. It is found under the lower-case tag datumid, and
  // the later DatumId with the text second does not replace it.
  EXPECT_EQ(fields.datumId, VkString(L"DHDN"));
}

TEST(GeoCoordinateSystem, GivesNothingForTextsItCannotOrMustNotRead) {
  // Expanded, &b; would be ten times ten letters. The expected message shows that the document
  // type alone is the reason to refuse the text, whatever its entities hold.
  const std::wstring entities =
      LR"(<?xml version="1.0"?>
      <!DOCTYPE d [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]>
      <d><ProjectedCoordinateSystem><Name>&b;</Name><Authority>EPSG:1</Authority></ProjectedCoordinateSystem></d>)";
  const std::wstring external =
      LR"(<?xml version="1.0"?>
      <!DOCTYPE d SYSTEM "http://example.invalid/cs.dtd">
      <d><ProjectedCoordinateSystem><Name>n</Name><Authority>EPSG:1</Authority></ProjectedCoordinateSystem></d>)";
  // The blanks alone are as long as the limit, so the tags around them push the text over it. The
  // XML is otherwise well-formed and names a system, so empty fields here come from the size.
  std::wstring oversized = L"<d><ProjectedCoordinateSystem><Name>n</Name><Authority>EPSG:1</Authority>";
  oversized += std::wstring(kMaxGeoCoordinateSystemSize, L' ') + L"</ProjectedCoordinateSystem></d>";
  const std::string notRead = "The site's coordinate-system definition ";
  const std::pair<std::wstring, std::string> cases[] = {
      {L"not xml <", notRead + "is no well-formed XML; it is not read.\n"},
      {L"<d><Name>n</Name></d>", ""},
      {entities, notRead + "declares a document type, which a definition needs none of; it is not read.\n"},
      {external, notRead + "declares a document type, which a definition needs none of; it is not read.\n"},
      {oversized, notRead + "is longer than 1048576 bytes; it is not read.\n"},
      {std::wstring(), ""},
  };
  for (const auto& [text, printed] : cases) {
    // A new capture for each case empties the text, so a message from one case cannot count for
    // the next.
    const MessageCapture capture;
    const GeoCoordinateSystem fields = parse(text);
    EXPECT_TRUE(fields.name.isEmpty() && fields.epsgCode.isEmpty()) << VkString(text.substr(0, 60)).toUtf8();
    EXPECT_EQ(VkString(MessageCapture::text()).toUtf8(), printed) << VkString(text.substr(0, 60)).toUtf8();
  }
  EXPECT_TRUE(parseGeoCoordinateSystem(nullptr).name.isEmpty());
}

}  // namespace
