// The file writers: the format follows the name, every format holds the
// model, and a failed write leaves nothing behind.

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/dai/dai_test_support.h"

namespace VkDAI {
namespace {

namespace fs = std::filesystem;

class Writers : public ::testing::TestWithParam<SchemaId> {
 protected:
  void SetUp() override {
    dir = test::tempFolder("writers");
    file = test::newFile(GetParam());
    building = test::buildBuilding(*file);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string path(const std::string& name) const { return dir + "/" + name; }
  // Nothing but the named files in the folder: no temporary file was left.
  std::vector<std::string> folderContents() const { return test::folderContents(dir); }
  // The write fails, and its message gives the system's reason of the
  // failure (the file size limit's) after the target's name.
  bool failsWithTheSystemsReason(const std::string& target) const {
    return file->writeFile(VkString::fromUtf8(target)) == eFileWriteError &&
           file->lastError().toUtf8() == "Cannot write " + target + ": " + std::strerror(EFBIG);
  }
  std::string dir;
  VkIfcFilePtr file;
  test::BuildingModel building;
};

TEST_P(Writers, StepFileIsTheStreamTextWithItsNameInTheHeader) {
  ASSERT_EQ(file->writeFile(VkString::fromUtf8(path("model.ifc"))), eOk) << file->lastError().toUtf8();
  const std::string text = test::readFileText(path("model.ifc"));
  EXPECT_TRUE(text.starts_with("ISO-10303-21;\nHEADER;\n"));
  EXPECT_NE(text.find("FILE_NAME('model.ifc',"), std::string::npos);
  EXPECT_NE(text.find("FILE_SCHEMA(('" + file->getModel()->underlyingSchemaName().str() + "'));"),
            std::string::npos);
  EXPECT_TRUE(text.ends_with("ENDSEC;\nEND-ISO-10303-21;\n"));
  for (unsigned char c : text) ASSERT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << "a bare byte " << int(c);
  EXPECT_EQ(folderContents(), std::vector<std::string>{"model.ifc"});
}

// The archive's one entry, read to its end (the library checks the entry's
// size and CRC there); fails the test when it is not one valid entry.
std::string unzippedEntry(const std::string& archivePath, const char* name) {
  int error = 0;
  zip_t* archive = zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  EXPECT_TRUE(archive) << "zip error " << error;
  if (!archive) return {};
  EXPECT_EQ(zip_get_num_entries(archive, 0), 1);
  EXPECT_STREQ(zip_get_name(archive, 0, 0), name);
  std::string text;
  zip_file_t* entry = zip_fopen_index(archive, 0, 0);
  char buffer[1 << 16];
  zip_int64_t got;
  while (entry && (got = zip_fread(entry, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<std::size_t>(got));
  EXPECT_TRUE(entry && got == 0) << (entry ? zip_strerror(archive) : "no entry");
  if (entry) zip_fclose(entry);
  zip_close(archive);
  return text;
}

// The same text but for the name in FILE_NAME and the time stamp.
std::string withoutHeaderName(std::string text) {
  const std::size_t start = text.find("FILE_NAME(");
  text.erase(start, text.find(");", start) - start);
  return text;
}

TEST_P(Writers, ZipHoldsTheStepTextUnderTheArchivesName) {
  ASSERT_EQ(file->writeFile(VkString::fromUtf8(path("model.ifc"))), eOk);
  ASSERT_EQ(file->writeFile(VkString::fromUtf8(path("archive.ifczip"))), eOk) << file->lastError().toUtf8();
  EXPECT_EQ(withoutHeaderName(unzippedEntry(path("archive.ifczip"), "archive.ifc")),
            withoutHeaderName(test::readFileText(path("model.ifc"))));
  EXPECT_EQ(folderContents(), (std::vector<std::string>{"archive.ifczip", "model.ifc"}));
}

// Text of many pieces deflated apart still makes one entry that reads back
// whole, with its size and CRC right, for the library and for unzip.
TEST_P(Writers, ALargeZipIsOneValidEntry) {
  Model& m = *file->getModel();
  for (int i = 0; i < 60000; ++i) {
    VkSmartPtr<VkIfcInstance> point = m.createEntityInstance("IfcCartesianPoint");
    point->putAttr(VkIfc::kCoordinates, VkArray<double>{i * 0.25, i * 1.5e-3, 3.0});
    m.appendEntityInstance(point.get());
  }
  ASSERT_EQ(file->writeFile(VkString::fromUtf8(path("model.ifc"))), eOk);
  ASSERT_EQ(file->writeFile(VkString::fromUtf8(path("large.ifczip"))), eOk) << file->lastError().toUtf8();
  const std::string ifc = test::readFileText(path("model.ifc"));
  ASSERT_GT(ifc.size(), std::size_t{2} << 20);
  EXPECT_EQ(withoutHeaderName(unzippedEntry(path("large.ifczip"), "large.ifc")), withoutHeaderName(ifc));
  if (std::system("command -v unzip >/dev/null 2>&1") != 0) GTEST_SKIP() << "unzip is not installed";
  EXPECT_EQ(std::system(("unzip -tq '" + path("large.ifczip") + "' >/dev/null 2>&1").c_str()), 0);
}

TEST_P(Writers, XmlHoldsEveryInstanceWithItsReferences) {
  ASSERT_EQ(file->writeFile(VkString::fromUtf8(path("model.ifcxml"))), eOk) << file->lastError().toUtf8();
  xmlDocPtr doc = xmlReadFile(path("model.ifcxml").c_str(), nullptr, XML_PARSE_NONET);
  ASSERT_TRUE(doc) << "not well-formed XML";
  xmlNodePtr root = xmlDocGetRootElement(doc);
  const bool ifc2x3 = GetParam() == kIfc2x3;
  EXPECT_STREQ(reinterpret_cast<const char*>(root->name), ifc2x3 ? "iso_10303_28" : "ifcXML");
  xmlNodePtr population = root;
  if (ifc2x3) {
    for (population = root->children; population && xmlStrcmp(population->name, BAD_CAST "uos") != 0;
         population = population->next) {
    }
    ASSERT_TRUE(population);
  }
  unsigned instances = 0;
  bool wallSeen = false;
  for (xmlNodePtr n = population->children; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE || !xmlHasProp(n, BAD_CAST "id")) continue;
    ++instances;
    xmlChar* id = xmlGetProp(n, BAD_CAST "id");
    if (std::string(reinterpret_cast<char*>(id)) == "i" + std::to_string(building.wall.getHandle())) {
      wallSeen = true;
      // The wall refers to its placement.
      bool placement = false;
      for (xmlNodePtr a = n->children; a; a = a->next) {
        if (a->type != XML_ELEMENT_NODE || xmlStrcmp(a->name, BAD_CAST "ObjectPlacement") != 0) continue;
        xmlNodePtr ref = ifc2x3 ? xmlFirstElementChild(a) : a;
        xmlChar* target = xmlGetProp(ref, BAD_CAST "ref");
        placement = target && std::string(reinterpret_cast<char*>(target)) ==
                                  "i" + std::to_string(building.wallPlacement.getHandle());
        xmlFree(target);
      }
      EXPECT_TRUE(placement);
    }
    xmlFree(id);
  }
  xmlFreeDoc(doc);
  EXPECT_EQ(instances, file->getModel()->instanceCount());
  EXPECT_TRUE(wallSeen);
  // Texts are kept whole: the umlaut and the Japanese character of the wall's name.
  EXPECT_NE(test::readFileText(path("model.ifcxml")).find("\xC3\xA4 \xE6\x97\xA5"), std::string::npos);
}

// XML cannot carry most control characters, nor invalid UTF-8: they become
// U+FFFD, also in a text that is ASCII otherwise; everything else stays.
TEST_P(Writers, XmlTextsKeepWhatXmlCanCarry) {
  const struct {
    VkDAIObjectId owner;
    const char* text;
    const char* written;
  } cases[] = {
      {building.wall, "plain ASCII 42 ~", "plain ASCII 42 ~"},
      {building.storey, "bell\x07here", "bell\xEF\xBF\xBDhere"},
      {building.building,
       "bad\xFF byte, Stra\xC3\x9F"
       "e",
       "bad\xEF\xBF\xBD byte, Stra\xC3\x9F"
       "e"},
  };
  for (const auto& c : cases) {
    VkSmartPtr<VkIfcInstance> owner = c.owner.openObject();
    ASSERT_EQ(owner->putAttr("Description", VkAnsiString(c.text)), eOk) << c.text;
  }
  ASSERT_EQ(file->writeFile(VkString::fromUtf8(path("model.ifcxml"))), eOk) << file->lastError().toUtf8();
  const std::string xml = test::readFileText(path("model.ifcxml"));
  for (const auto& c : cases) EXPECT_NE(xml.find(c.written), std::string::npos) << c.written;
  EXPECT_EQ(xml.find('\x07'), std::string::npos);
}

TEST_P(Writers, Hdf5IsReadByH5dump) {
  ASSERT_EQ(file->writeFile(VkString::fromUtf8(path("model.h5"))), eOk) << file->lastError().toUtf8();
  if (std::system("command -v h5dump >/dev/null 2>&1") != 0) GTEST_SKIP() << "h5dump is not installed";
  const std::string out = path("dump.txt");
  const int rc = std::system(("h5dump '" + path("model.h5") + "' >'" + out + "' 2>&1").c_str());
  ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << test::readFileText(out);
  const std::string dump = test::readFileText(out);
  const std::string wallEntity = GetParam() == kIfc2x3 ? "IfcWallStandardCase" : "IfcWall";
  EXPECT_NE(dump.find("GROUP \"" + wallEntity + "\""), std::string::npos);
  EXPECT_NE(dump.find("\"" + file->getModel()->underlyingSchemaName().str() + "\""), std::string::npos);
  EXPECT_NE(dump.find("H5T_STD_U32LE \"ObjectPlacement\""), std::string::npos);
  EXPECT_NE(dump.find("IFCLABEL('REI 60')"), std::string::npos);  // a select value in STEP form
}

TEST_P(Writers, FailedWritesLeaveNoFileAndReturnAnError) {
  const std::string blocker = path("not-a-folder");
  std::FILE* f = std::fopen(blocker.c_str(), "w");
  std::fclose(f);
  for (const char* name : {"model.ifc", "model.ifcxml", "model.ifczip", "model.h5"}) {
    for (const std::string& target : {path("missing/") + name, blocker + "/" + name}) {
      EXPECT_EQ(file->writeFile(VkString::fromUtf8(target)), eFileOpenError) << target;
      EXPECT_NE(file->lastError().toUtf8().find(target), std::string::npos) << file->lastError().toUtf8();
      EXPECT_FALSE(fs::exists(target));
    }
  }
  EXPECT_EQ(folderContents(), std::vector<std::string>{"not-a-folder"});
}

// A folder without write permission: the temporary file cannot be made, so
// nothing is written and an old file stays. Root writes into any folder, so
// the writes run in a child process that is nobody when the test is root.
TEST_P(Writers, AFolderThatCannotBeWrittenGetsNothing) {
  const passwd* nobody = getpwnam("nobody");
  if (geteuid() == 0 && !nobody)
    GTEST_SKIP() << "run as root on a system without the user nobody to write as";
  const std::string locked = path("locked");
  fs::create_directory(locked);
  std::FILE* f = std::fopen((locked + "/model.ifc").c_str(), "w");
  std::fputs("old content", f);
  std::fclose(f);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  enum ChildExit { kRefused = 0, kWrongResult = 1, kMessageWithoutPath = 2, kStillRoot = 3 };
  for (const char* name : {"model.ifc", "model.ifcxml", "model.ifczip", "model.h5"}) {
    const std::string target = locked + "/" + name;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (geteuid() == 0 && (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)) _exit(kStillRoot);
      if (file->writeFile(VkString::fromUtf8(target)) != eFileOpenError) _exit(kWrongResult);
      _exit(file->lastError().toUtf8().find(target) == std::string::npos ? kMessageWithoutPath : kRefused);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << name;
    if (WEXITSTATUS(status) == kStillRoot) GTEST_SKIP() << "root could not become nobody to write as";
    EXPECT_EQ(WEXITSTATUS(status), kRefused)
        << name
        << (WEXITSTATUS(status) == kWrongResult ? ": not refused as a file that cannot be opened"
                                                : ": the message does not name the file");
  }
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_EQ(test::readFileText(locked + "/model.ifc"), "old content");
  EXPECT_EQ(test::folderContents(locked), std::vector<std::string>{"model.ifc"});
}

// A write that fails half way (here: the file size limit at half the size
// of the whole file in its format) keeps the old file, leaves no temporary
// one and says why. Run in a child so the limit stays there.
TEST_P(Writers, AWriteFailingHalfWayKeepsTheOldFile) {
  for (const char* name : {"model.ifc", "model.ifcxml", "model.ifczip", "model.h5"}) {
    const std::string target = path(name);
    ASSERT_EQ(file->writeFile(VkString::fromUtf8(target)), eOk) << name;
    const auto half = static_cast<rlim_t>(fs::file_size(target) / 2);
    {
      std::FILE* f = std::fopen(target.c_str(), "w");
      std::fputs("old content", f);
      std::fclose(f);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{half, half};
      setrlimit(RLIMIT_FSIZE, &limit);
      _exit(failsWithTheSystemsReason(target) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name;
    EXPECT_EQ(test::readFileText(target), "old content") << name;
    fs::remove(target);
    EXPECT_TRUE(folderContents().empty()) << name;
  }
}

// A write whose last bytes do not fit (the size limit one byte short of the
// whole file) must fail too: the tail is written when the file is closed,
// and a failure there is as much a failure as one half way.
TEST_P(Writers, AWriteFailingAtItsLastBytesIsReported) {
  // The time stamp is pinned: a second passing between the two writes would
  // change the text the archive compresses, and with it the archive's size.
  const VkSmartPtr<HeaderEntity> fileName = file->getHeaderSection()->getEntityByType(kFileName);
  ASSERT_TRUE(fileName);
  ASSERT_EQ(fileName->putAttr("time_stamp", VkAnsiString("2024-05-01T12:30:00")), eOk);
  for (const char* name : {"model.ifc", "model.ifcxml", "model.ifczip", "model.h5"}) {
    const std::string target = path(name);
    ASSERT_EQ(file->writeFile(VkString::fromUtf8(target)), eOk) << name;
    const auto size = static_cast<rlim_t>(fs::file_size(target));
    fs::remove(target);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{size - 1, size - 1};
      setrlimit(RLIMIT_FSIZE, &limit);
      _exit(failsWithTheSystemsReason(target) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << " of " << size << " bytes";
    EXPECT_TRUE(folderContents().empty()) << name;
    fs::remove(target);
  }
}

TEST_P(Writers, StreamsGetStepTextAndFailedStreamsAreReported) {
  auto stream = VkMemoryStreamBuf::createObject();
  ASSERT_EQ(file->writeFile(VkStreamBufPtr(stream.get())), eOk);
  EXPECT_TRUE(stream->data().starts_with("ISO-10303-21;"));
  auto full = VkMemoryStreamBuf::createObject(100);
  EXPECT_EQ(file->writeFile(VkStreamBufPtr(full.get())), eFileWriteError);
  EXPECT_FALSE(file->lastError().isEmpty());
  EXPECT_EQ(file->writeFile(VkStreamBufPtr()), eNullObjectPointer);
}

TEST_P(Writers, OtherNamesGetStepText) {
  ASSERT_EQ(file->writeFile(VkString::fromUtf8(path("model"))), eOk);
  ASSERT_EQ(file->writeFile(VkString::fromUtf8(path("model.IFCXML"))), eOk);  // the extension in any case
  EXPECT_TRUE(test::readFileText(path("model")).starts_with("ISO-10303-21;"));
  EXPECT_TRUE(test::readFileText(path("model.IFCXML")).starts_with("<?xml"));
}

INSTANTIATE_TEST_SUITE_P(AllSchemas, Writers, ::testing::ValuesIn(test::kAllSchemas));

}  // namespace
}  // namespace VkDAI
