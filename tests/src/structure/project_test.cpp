/*
 * Runs the project set-up on small JSON models and checks what it writes for the owner, the
 * project, the application, the shared origins and the representation contexts. A test builds a
 * ProjectRun, changes options or the product if it needs to, calls setUp, and then reads
 * attributes through the run or through global getters such as getProjectInstance. Changes made
 * after setUp come too late, because setUp picks the schema and hands the options on. The getters
 * read export state shared by the whole process, which setUp and the run's destructor reset, so
 * runs must follow one another and not overlap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>

#include "hv/vk_hv_database.h"
#include "ifc/category_state.h"
#include "run/export_state.h"
#include "src/structure/structure_run.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::modelText;
using WQ_IFCEXPORT::testing::StructureRun;

namespace {

// Wraps the given members in the model's project object: "name": "House" becomes , "project":
// {"name": "House"}, and an empty string gives an empty object.
class ProjectRun : public StructureRun {
 public:
  explicit ProjectRun(const std::string& project, int fileVersion = 10)
      : StructureRun(modelText(R"(, "project": {)" + project + "}")) {
    // Version 10 selects the IFC4 schema in StructureRun::setUp; a test may still change it before
    // that call.
    options().m_FileVersion = fileVersion;
  }
};

TEST(Project, TheAuthorsNameAndTheOrganisationOwnTheModel) {
  // The part before the comma is the family name; of the words after it the first is the given
  // name and the rest are middle names. The userName must have no effect while an author is given.
  ProjectRun run(R"("author": "Smith, John Paul", "organizationName": "WQ", "organizationDescription": "Eng",
                    "name": "House", "number": "2026-1", "status": "Design", "userName": "ignored")");
  run.setUp();
  // The lookup yields a null id unless exactly one instance exists, so a second person made from
  // userName would fail the checks below.
  const VkDAIObjectId person = run.only("IfcPerson");
  EXPECT_EQ(run.text(person, "FamilyName"), "Smith");
  EXPECT_EQ(run.text(person, "GivenName"), "John");
  EXPECT_EQ(run.texts(person, "MiddleNames"), VkArray<std::string>({"Paul"}));
  EXPECT_FALSE(run.isSet(person, "PrefixTitles"));

  const VkDAIObjectId history = getOwnerHistory();
  const VkDAIObjectId user = run.ref(history, "OwningUser");
  EXPECT_EQ(run.ref(user, "ThePerson"), person);
  EXPECT_EQ(run.text(run.ref(user, "TheOrganization"), "Name"), "WQ");
  EXPECT_EQ(run.text(run.ref(user, "TheOrganization"), "Description"), "Eng");
  EXPECT_EQ(run.text(history, "ChangeAction"), "NOCHANGE");
  int created = 0;
  run.open(history)->getAttr("CreationDate").getValue(created);
  // CreationDate holds seconds since the epoch; up to a minute may pass between the export and
  // this check.
  EXPECT_LE(std::abs(created - static_cast<long long>(std::time(nullptr))), 60);

  const VkDAIObjectId project = getProjectInstance();
  EXPECT_EQ(run.text(project, "Name"), "House");
  EXPECT_EQ(run.text(project, "LongName"), "2026-1");
  EXPECT_EQ(run.text(project, "Phase"), "Design");
  EXPECT_EQ(run.ref(project, "UnitsInContext"), run.only("IfcUnitAssignment"));
}

// A name without a comma is read the other way round: the last word is the family name, and a
// leading "Dr." becomes a prefix title. Each block ends its run, and so resets the export state,
// before the next one starts.
TEST(Project, WithoutAuthorTheUserNameIsParsedAndWithoutEitherTheNamesAreEmpty) {
  {
    ProjectRun run(R"("userName": "Dr. Ann Lee")");
    run.setUp();
    EXPECT_EQ(run.texts(run.only("IfcPerson"), "PrefixTitles"), VkArray<std::string>({"Dr."}));
    EXPECT_EQ(run.text(run.only("IfcPerson"), "FamilyName"), "Lee");
  }
  {
    ProjectRun run(R"("name": "Empty")");
    run.setUp();
    const VkDAIObjectId person = run.only("IfcPerson");
    EXPECT_EQ(run.text(person, "FamilyName"), "");
    EXPECT_EQ(run.text(person, "GivenName"), "");
    // Without a name the list must stay unset, not be written as an empty list.
    EXPECT_FALSE(run.isSet(person, "MiddleNames"));
  }
}

TEST(Application, IsNamedAfterProductVersionAndLanguage) {
  ProjectRun run(R"("language": "DEU")");
  // The product comes from the database's application services, so it has to be set before setUp
  // reads it.
  run.database().appServices()->setProduct(L"P", L"1.0");
  run.setUp();
  const VkDAIObjectId application = run.only("IfcApplication");
  EXPECT_EQ(run.text(application, "ApplicationFullName"), "P 1.0(DEU)");
  EXPECT_EQ(run.text(application, "Version"), "1.0");
  EXPECT_EQ(run.text(application, "ApplicationIdentifier"), "HalvO SDK");
  EXPECT_EQ(run.text(run.ref(application, "ApplicationDeveloper"), "Name"), "P 1.0(DEU)");
}

TEST(Application, AnEmptyVersionEndsTheRun) {
  ProjectRun run("");
  run.database().appServices()->setProduct(L"P", L"");
  EXPECT_THROW(run.setUp(), VkError);
}

TEST(Origins, AreWrittenFirstAndInTheirOrder) {
  ProjectRun run("");
  run.setUp();
  const VkArray<VkDAIObjectId> points = run.instances("IfcCartesianPoint");
  EXPECT_EQ(run.coordinates(points[0]), VkArray<double>({0.0, 0.0}));
  EXPECT_EQ(run.coordinates(points[1]), VkArray<double>({0.0, 0.0, 0.0}));
  EXPECT_EQ(getGlobalOrigin(), points[1]);
  const VkArray<VkDAIObjectId> directions = run.instances("IfcDirection");
  // The 3D directions come first, in pairs of plus and minus for x, y and z, then the 2D ones in
  // the same pattern.
  const VkArray<VkArray<double>> expected{{1, 0, 0},  {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1},
                                          {0, 0, -1}, {1, 0},     {-1, 0},   {0, 1},     {0, -1}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(run.reals(directions[i], "DirectionRatios"), expected[i]) << i;
  }
  // Minus z is the second of the third pair, 2 * 2 + 1 = 5; plus y in 2D follows the six 3D
  // directions, 6 + 2 * 1 = 8.
  EXPECT_EQ(getAxisDirections3D(false)[2], directions[5]);
  EXPECT_EQ(getAxisDirections2D(true)[1], directions[8]);
}

TEST(RepresentationContexts, TheModelContextAndItsSubContextsAreFoundByName) {
  ProjectRun run("");
  run.setUp();
  const VkArray<VkDAIObjectId> contexts = run.refs(getProjectInstance(), "RepresentationContexts");
  ASSERT_EQ(contexts.size(), 1u);
  EXPECT_EQ(findNamedInstance(VkString()), contexts[0]);
  EXPECT_EQ(run.text(contexts[0], "ContextType"), "Model");
  const VkArray<double> north = run.reals(run.ref(contexts[0], "TrueNorth"), "DirectionRatios");
  // The cosine of a right angle is about 6e-17 in floating point, not 0, and the arrays are
  // compared exactly, so the expected value is computed the same way.
  EXPECT_EQ(north, VkArray<double>({std::cos(1.5707963267948966), 1.0}));
  for (const auto& [name, view] : {std::pair{L"Axis", "GRAPH_VIEW"}, std::pair{L"Body", "MODEL_VIEW"},
                                   std::pair{L"Box", "MODEL_VIEW"}, std::pair{L"FootPrint", "MODEL_VIEW"}}) {
    const VkDAIObjectId sub = findNamedInstance(name);
    EXPECT_EQ(run.ref(sub, "ParentContext"), contexts[0]);
    EXPECT_EQ(run.text(sub, "TargetView"), view);
    EXPECT_FALSE(run.isSet(sub, "TargetScale"));
  }
  EXPECT_TRUE(findNamedInstance(L"Annotation").isNull());
  // The lookup is case-sensitive: "Body" is registered, "body" is not.
  EXPECT_TRUE(findNamedInstance(L"body").isNull());
  EXPECT_TRUE(getAnnotationContext().isNull());
}

TEST(RepresentationContexts, PlanViewElementsAddTheAnnotationContext) {
  ProjectRun run("");
  run.options().m_2DPlanViewEl = true;
  run.setUp();
  const VkArray<VkDAIObjectId> contexts = run.refs(getProjectInstance(), "RepresentationContexts");
  ASSERT_EQ(contexts.size(), 2u);
  EXPECT_EQ(run.text(contexts[1], "ContextType"), "Annotation");
  const VkDAIObjectId planView = getAnnotationContext();
  // The getter returns the plan view subcontext, not the Annotation context that is its parent.
  EXPECT_EQ(run.ref(planView, "ParentContext"), contexts[1]);
  EXPECT_EQ(run.text(planView, "ContextIdentifier"), "");
  EXPECT_EQ(run.text(planView, "TargetView"), "PLAN_VIEW");
  EXPECT_DOUBLE_EQ(run.real(planView, "TargetScale"), 0.01);
}

// A display length unit as spelled in the model, and the precision expected in that unit.
struct PrecisionCase {
  const char* length;
  double precision;
};

class PrecisionTest : public ::testing::TestWithParam<PrecisionCase> {};

TEST_P(PrecisionTest, ThePrecisionIsAPowerOfTenInExportUnits) {
  ProjectRun run(std::string(R"("displayUnits": {"length": ")") + GetParam().length + "\"}");
  run.setUp();
  EXPECT_DOUBLE_EQ(run.real(findNamedInstance(VkString()), "Precision"), GetParam().precision);
}

// 0.1 mm and 0.0001 m are the same length; for feet the power of ten is 0.0001, about 0.03 mm.
INSTANTIATE_TEST_SUITE_P(Units, PrecisionTest,
                         ::testing::Values(PrecisionCase{"millimeters", 0.1}, PrecisionCase{"meters", 0.0001},
                                           PrecisionCase{"feet", 0.0001}));

}  // namespace
