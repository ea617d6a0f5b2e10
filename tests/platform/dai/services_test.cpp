// The host services, the STEP header and the library's start-up.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kernel/vk_rx_object_impl.h"
#include "platform/dai/dai_test_support.h"

namespace VkDAI {
namespace {

// Creates databases, lists a folder and edits STEP headers through the host-side calls, then
// compares results and status codes, often against the text that test::stepText writes. Each test
// makes its own services object or file; the start-up state is library-wide, and the nesting test
// takes it back down to uninitialised. The header tests set attributes before they write, because
// writing settles the final values: the schema name comes from the model and an empty time stamp
// is filled in.
TEST(HostServices, CreateDatabaseBySchemaSelector) {
  VkStaticRxObject<VkIfcHostAppServices> services;
  const std::pair<int, const char*> known[] = {{1, "IFC2X3"}, {2, "IFC4"}, {3, "IFC4X3_ADD2"}};
  for (const auto& [selector, name] : known) {
    const VkIfcFilePtr file = services.createDatabase(selector);
    // Fatal, because the next two checks dereference the file.
    ASSERT_TRUE(file) << selector;
    EXPECT_EQ(file->getModel(2)->underlyingSchemaName().str(), name);
    EXPECT_NE(test::stepText(*file).find(std::string("FILE_SCHEMA(('") + name + "'));"), std::string::npos);
  }
  // 0 and 4 are the direct neighbours of the valid range 1 to 3; a selector outside it yields a
  // null file.
  for (int selector : {0, 4, -1, 12}) EXPECT_FALSE(services.createDatabase(selector)) << selector;
}

TEST(HostServices, InitializeAndUninitializeNest) {
  // Start-ups are counted: two calls need two uninitialize calls, so after the first the library
  // is still up.
  vkIfcInitialize(true, true, 0);
  vkIfcInitialize();
  vkIfcUninitialize();
  EXPECT_TRUE(vkIfcIsInitialized());
  vkIfcUninitialize();
  EXPECT_FALSE(vkIfcIsInitialized());
  vkIfcUninitialize();  // one time too many does no harm
  EXPECT_FALSE(vkIfcIsInitialized());
}

TEST(HostServices, CollectsMatchingFilesSortedAndAppends) {
  const std::string dir = test::tempFolder("listing");
  // A.XML must match *.xml despite its case, and d.xml.bak must not, since the pattern has to fit
  // the whole name.
  for (const char* name : {"b.xml", "A.XML", "c.txt", "d.xml.bak"}) std::ofstream(dir + "/" + name) << "x";
  // A folder with a matching name, which must stay out of the list of files.
  std::filesystem::create_directory(dir + "/sub.xml");
  VkStaticRxObject<VkIfcHostAppServices> services;
  VkArray<VkString> paths{L"kept"};
  services.collectFilePathsInDirectory(VkString::fromUtf8(dir), L"*.xml", paths);
  ASSERT_EQ(paths.size(), 3u);
  EXPECT_EQ(paths[0], VkString(L"kept"));
  EXPECT_EQ(paths[1], VkString::fromUtf8(dir + "/A.XML"));
  EXPECT_EQ(paths[2], VkString::fromUtf8(dir + "/b.xml"));
  // A folder that does not exist adds nothing and leaves the three entries in place.
  services.collectFilePathsInDirectory(L"/nonexistent/folder", L"*", paths);
  EXPECT_EQ(paths.size(), 3u);
  std::filesystem::remove_all(dir);
}

TEST(Header, AttributesByNameAsTheFileWritesThem) {
  const VkIfcFilePtr file = test::newFile(kIfc4x3);
  const VkSmartPtr<VkHeaderSection> header = file->getHeaderSection();
  ASSERT_TRUE(header);
  header->initialize();
  const VkSmartPtr<HeaderEntity> description = header->getEntityByType(kFileDescription);
  const VkSmartPtr<HeaderEntity> name = header->getEntityByType(kFileName);
  const VkSmartPtr<HeaderEntity> schema = header->getEntityByType(kFileSchema);
  ASSERT_TRUE(description && name && schema);
  // A number that is none of the three entity types gives a null pointer.
  EXPECT_FALSE(header->getEntityByType(3));
  EXPECT_EQ(description->putAttr("description", VkArray<VkAnsiString>{"ViewDefinition [ReferenceView_V1.2]"}),
            eOk);
  EXPECT_EQ(description->putAttr("implementation_level", VkAnsiString("2;1")), eOk);
  EXPECT_EQ(name->putAttr("name", VkAnsiString("Projekt M\xC3\xBCller")), eOk);
  EXPECT_EQ(name->putAttr("time_stamp", VkAnsiString("2024-05-01T12:30:00")), eOk);
  EXPECT_EQ(name->putAttr("author", VkArray<VkAnsiString>{}), eOk);
  EXPECT_EQ(name->putAttr("organization", VkArray<VkString>{L"Org", L"Dept"}), eOk);
  EXPECT_EQ(name->putAttr("AUTHORIZATION", VkAnsiString("ok")), eOk);
  // An unknown name and a value of the wrong type give different codes. The name set above must
  // survive both refused values, which the FILE_NAME search below confirms.
  EXPECT_EQ(name->putAttr("nosuch", VkAnsiString("x")), eKeyNotFound);
  EXPECT_EQ(name->putAttr("name", 3.0), eInvalidInput);
  EXPECT_EQ(name->putAttr("name", VkArray<VkAnsiString>{"a", "b"}), eInvalidInput);
  // Whatever the header says, FILE_SCHEMA names the model's schema.
  EXPECT_EQ(schema->putAttr("schema_identifiers", VkArray<VkAnsiString>{"IFC4"}), eOk);
  const std::string text = test::stepText(*file);
  EXPECT_NE(text.find("FILE_DESCRIPTION(('ViewDefinition [ReferenceView_V1.2]'),'2;1');"), std::string::npos);
  EXPECT_NE(text.find("FILE_NAME('Projekt M\\X2\\00FC\\X0\\ller','2024-05-01T12:30:00',(),('Org','Dept'),"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("'ok');"), std::string::npos);
  EXPECT_NE(text.find("FILE_SCHEMA(('IFC4X3_ADD2'));"), std::string::npos);
  VkArray<VkAnsiString> organization;
  ASSERT_TRUE(name->getAttr("organization").getValue(organization));
  EXPECT_EQ(organization.size(), 2u);
  // An empty value clears the attribute. The lower-case spelling reaches what AUTHORIZATION set,
  // so names ignore case.
  EXPECT_EQ(name->putAttr("authorization", VkRxValue()), eOk);
  EXPECT_TRUE(name->getAttr("authorization").isEmpty());
  EXPECT_NE(test::stepText(*file).find("'Org','Dept'),'WQ IfcExport"), std::string::npos);
}

TEST(Header, AnEmptyTimeStampGetsTheCurrentTime) {
  const VkIfcFilePtr file = test::newFile(kIfc2x3);
  const std::string text = test::stepText(*file);
  const std::size_t at = text.find("FILE_NAME('','");
  ASSERT_NE(at, std::string::npos);
  // The searched text is 14 characters long, so the stamp starts at at + 14; YYYY-MM-DDTHH:MM:SS
  // takes 19, with '-' at index 4 and 'T' at 10.
  const std::string stamp = text.substr(at + 14, 19);
  EXPECT_EQ(stamp.size(), 19u);
  EXPECT_EQ(stamp[4], '-');
  EXPECT_EQ(stamp[10], 'T');
}

}  // namespace
}  // namespace VkDAI
