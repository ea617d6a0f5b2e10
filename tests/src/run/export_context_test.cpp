/*
 * Resolves options objects into an ExportContext and checks the settings, element ids and messages
 * that come out. The fixture gives each test a new database, an options object pointing at it and
 * an IFC4 model; a test then adds elements under chosen handles, sets option fields and calls
 * resolve(), which reads the options as they stand at that moment. The tests before the last two
 * look at what resolve() returns, prints, throws or changes in a view. The last two store the
 * result with setExportContext() and then call resetExportState(), to see what the reset releases
 * and which settings remain.
 */
#include <gtest/gtest.h>

#include <functional>

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_app_info.h"
#include "hv/vk_hv_phase.h"
#include "hv/vk_hv_view.h"
#include "kernel/vk_rx_object_impl.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "run/ifc_properties.h"
#include "src/module/message_capture.h"

using namespace WQ_IFCEXPORT;

namespace {

// The letters are compared as a whole string, so a predicate that wrongly turns true fails a row
// just as a missing one does.
struct PredicateCase {
  std::int32_t fileVersionOption;
  const char* holds;  // the predicates that are true, by letter
};

// a isIfc2x2, b isIfc2x3, c isIfc4, d isBeforeIfc4, e isNotIfc4x3, f isIfc2x3CoordinationView2,
// g isFileVersion5, h isCobie, i isCoordinationView2, j isFileVersion8, k isIfc4ReferenceView,
// l isIfc4DesignTransferView, m usesIfc2xPlatform, n exportsBoundingBoxes
std::string holding(const ExportContext& c) {
  const bool values[] = {c.isIfc2x2(),
                         c.isIfc2x3(),
                         c.isIfc4(),
                         c.isBeforeIfc4(),
                         c.isNotIfc4x3(),
                         c.isIfc2x3CoordinationView2(),
                         c.isFileVersion5(),
                         c.isCobie(),
                         c.isCoordinationView2(),
                         c.isFileVersion8(),
                         c.isIfc4ReferenceView(),
                         c.isIfc4DesignTransferView(),
                         c.usesIfc2xPlatform(),
                         c.exportsBoundingBoxes()};
  // The position in the array picks the letter: index 0 gives a, index 3 gives d. File version 1
  // thus yields "ade". The array must keep the order of the letter list, or the rows would test
  // other predicates than they name.
  std::string letters;
  for (std::size_t i = 0; i < std::size(values); ++i) {
    if (values[i]) letters += static_cast<char>('a' + i);
  }
  return letters;
}

class ExportContextTest : public ::testing::Test {
 protected:
  // Also called directly by a test that runs several cases in one body, so it has to replace all
  // three members; anything kept would carry over into the next case.
  void SetUp() override {
    m_database = VkHvDatabase::createObject();
    m_options = IfcProperties::createObject();
    m_options->m_Database = m_database;
    m_model = VkDAI::Model::createObject(VkDAI::Schema::get(VkDAI::kIfc4));
  }
  // Resolves afresh on each call, so a test can change an option between two calls. The empty last
  // argument leaves out the property definitions; the test that needs them calls
  // resolveExportContext() itself.
  ExportContext resolve() { return resolveExportContext(*m_model, *m_options, {}); }
  // Enters a new T in m_database under the handle by which the options can name it. A test that
  // swaps the database has to do so before adding, or the element lands in the old one.
  template <class T>
  VkSmartPtr<T> add(VkHvHandle handle) {
    VkSmartPtr<T> element = VkRxObjectImpl<T>::createObject();
    m_database->addElement(handle, element.get());
    return element;
  }

  VkSmartPtr<VkHvDatabase> m_database;
  IfcPropertiesPtr m_options;
  VkDAI::ModelPtr m_model;
};

TEST_F(ExportContextTest, SchemaPredicatesFollowFileVersion) {
  // For 0, 11 and 200 no predicate holds at all, not even the negative isNotIfc4x3, so an
  // unrecognised version can't be taken for an older schema by elimination.
  const PredicateCase cases[] = {
      {0, ""},       {1, "ade"},  {2, "adem"}, {3, "bde"},  {4, "bdefi"}, {5, "bdeg"}, {6, "bdei"},
      {7, "bdehin"}, {8, "ceij"}, {9, "cek"},  {10, "cel"}, {11, ""},     {12, "ce"},  {200, ""},
  };
  for (const auto& c : cases) {
    m_options->m_FileVersion = c.fileVersionOption;
    EXPECT_EQ(holding(resolve()), c.holds) << "FileVersion " << c.fileVersionOption;
  }
  // The version is kept as a signed byte: 200 - 256 = -56. This is why 200 matches no version in
  // the table above.
  m_options->m_FileVersion = 200;
  EXPECT_EQ(resolve().getFileVersion(), -56);
  // The row for version 1 has no m, so here the platform predicate can come from Split alone.
  m_options->m_FileVersion = 1;
  m_options->m_Split = true;
  EXPECT_TRUE(resolve().usesIfc2xPlatform());
}

// The custom values are set from the start but stay without effect until a second option turns
// them on, so the same fields are read before and after the switch.
TEST_F(ExportContextTest, CustomDetailAndAddressCountOnlyWhenAskedFor) {
  m_options->m_CLOD_MaxNumGridLines = 5;
  m_options->m_CLOD_Curve3dPointsEpsilon = 0.25;
  m_options->m_PaCity = L"Graz";
  m_options->m_PaPurpose = 3;
  m_options->m_LevelOfDetail = 3;
  ExportContext c = resolve();
  // 10000 and 360 are the defaults of the options object, not the 5 set above: at level 3 the
  // context ignores the custom fields.
  EXPECT_EQ(c.getCustomDetailSettings().maxNumGridLines, 10000u);
  EXPECT_EQ(c.getCustomDetailSettings().normalTolerance, 360.0);
  EXPECT_EQ(c.getCurve3dPointsEpsilon(), 0.0);
  EXPECT_FALSE(c.overridesAddress());
  EXPECT_TRUE(c.getProjectAddress().city.isEmpty());

  m_options->m_LevelOfDetail = 5;
  m_options->m_PaOverrideAddress = true;
  c = resolve();
  EXPECT_EQ(c.getCustomDetailSettings().maxNumGridLines, 5u);
  EXPECT_EQ(c.getCurve3dPointsEpsilon(), 0.25);
  EXPECT_TRUE(c.overridesAddress());
  EXPECT_EQ(c.getProjectAddress().city, L"Graz");
  EXPECT_EQ(c.getProjectAddress().purpose, 3);
  // This option was not touched; its default is already true. The project origin below is also
  // left alone: the option starts at 1 and the context reports 0.
  EXPECT_TRUE(c.getProjectAddress().assignToBuilding);
  EXPECT_EQ(c.getProjectOrigin(), 0);
}

TEST_F(ExportContextTest, HandlesBecomeElementIdsAndUnknownHandlesAreDropped) {
  add<VkHvElement>(10);
  add<VkHvElement>(11);
  // Of four handles three remain: 999 is dropped, the order is kept and the repeated 11 is not
  // merged.
  m_options->m_ElementsToExport = VkArray<std::uint64_t>{11, 999, 10, 11};
  m_options->m_ElementsToExclude = VkArray<std::uint64_t>{999};
  const ExportContext c = resolve();
  ASSERT_EQ(c.getElementsToExport().size(), 3u);
  EXPECT_EQ(c.getElementsToExport()[0].getHandle(), 11);
  EXPECT_EQ(c.getElementsToExport()[1].getHandle(), 10);
  // The flag is kept apart from the ids because an empty id list is ambiguous: it may mean that no
  // list was given, or that none of its handles was found.
  EXPECT_TRUE(c.hasElementList());
  EXPECT_TRUE(c.getElementsToExclude().isEmpty());

  m_options->m_ElementsToExport = VkArray<std::uint64_t>{999};
  EXPECT_TRUE(resolve().hasElementList());  // a list that names nothing still limits the run
  EXPECT_TRUE(resolve().getElementsToExport().isEmpty());
}

TEST_F(ExportContextTest, TheExportViewNeedsVisibleOnlyAndMustBeAView) {
  const auto view = add<VkHvDBView3d>(20);
  add<VkHvElement>(21);
  // The view handle and the rooms option are both set, yet neither counts while VisibleOnly is
  // off.
  m_options->m_FilterViewId = 20;
  m_options->m_RoomsIn3D = true;
  EXPECT_TRUE(resolve().getExportView().isNull());
  EXPECT_FALSE(resolve().exportsRoomsInView());

  m_options->m_VisibleOnly = true;
  EXPECT_EQ(resolve().getExportView().get(), view.get());
  EXPECT_TRUE(resolve().exportsRoomsInView());
  // The two wrong handles end differently: one that names nothing gives no view, while one that
  // names an element of another class throws.
  m_options->m_FilterViewId = 999;
  EXPECT_TRUE(resolve().getExportView().isNull());
  m_options->m_FilterViewId = 21;
  EXPECT_THROW(resolve(), VkError_NotThatKindOfClass);
}

TEST_F(ExportContextTest, AFamilyDocumentShowsTheExportViewInItsPreview) {
  // The options must be pointed at the new database as well, since SetUp() gave them the first one
  // and add() writes to m_database.
  m_database = VkHvDatabase::createObject(false);
  m_options->m_Database = m_database;
  const auto view = add<VkHvDBView3d>(20);
  m_options->m_VisibleOnly = true;
  m_options->m_FilterViewId = 20;
  // The returned context is dropped on purpose: the effect under test is the change that resolving
  // makes to the view itself.
  resolve();
  EXPECT_TRUE(view->getPreviewVisibility());
}

TEST_F(ExportContextTest, ThePhaseFallsBackToTheViewsPhaseThenTheLastProjectPhase) {
  // Phase 32 is in the database but is left out of the project list below. The last listed phase
  // is therefore 31, and a result of 32 can come only from the option.
  add<VkHvPhase>(30);
  add<VkHvPhase>(31);
  add<VkHvPhase>(32);
  EXPECT_TRUE(resolve().getPhaseId().isNull());  // no phase list

  const auto phases = add<VkHvAllProjectPhases>(40);
  phases->appendPhase(m_database->getObjectId(30, false));
  phases->appendPhase(m_database->getObjectId(31, false));
  // The phase list is reached through this tracking entry, so it has to be registered there as
  // well as added to the database.
  m_database->appInfo<VkHvUniqueElementsTracking>(VkHv::ManagerType::kUniqueElementsTracking)
      ->setElementId(VkHv::UniqueElementType::kAllProjectPhases, phases->objectId());
  EXPECT_EQ(resolve().getPhaseId().getHandle(), 31);

  const auto view = add<VkHvDBView3d>(20);
  VkHvParamValue viewPhase;
  viewPhase.emplace<VkHvObjectId>(m_database->getObjectId(30, false));
  view->setParam(VkHv::BuiltInParameter::kViewPhase, std::move(viewPhase));
  // The view's phase takes part only through the export view, which needs both of these options.
  // It then wins over the last listed phase, 30 over 31.
  m_options->m_VisibleOnly = true;
  m_options->m_FilterViewId = 20;
  EXPECT_EQ(resolve().getPhaseId().getHandle(), 30);

  // An explicit phase goes before both fallbacks and need not be in the project list.
  m_options->m_Phase = 32;
  EXPECT_EQ(resolve().getPhaseId().getHandle(), 32);
  m_options->m_Phase = 999;  // names nothing: the fallbacks again
  EXPECT_EQ(resolve().getPhaseId().getHandle(), 30);
}

// A mistyped handle or class of the options is said; what the run does with
// it stays as it was.
TEST_F(ExportContextTest, HandlesAndClassesOfTheOptionsThatNameNothingAreSaid) {
  struct Case {
    const char* what;
    std::function<void(IfcProperties&)> set;
    std::string printed;
  };
  // The default view handle prints nothing, though the unknown 996 does. In the class list the
  // blank entry is silent and the padded IfcSlab is accepted, so the single message is for IfcWal.
  // A phase handle that names a plain element is reported, not thrown on as a view handle would
  // be.
  const Case cases[] = {
      {"elements to export", [](IfcProperties& o) { o.m_ElementsToExport = VkArray<std::uint64_t>{10, 999}; },
       "Option ElementsToExport: 999 names no element of the model.\n"},
      {"elements to exclude", [](IfcProperties& o) { o.m_ElementsToExclude = VkArray<std::uint64_t>{998}; },
       "Option ElementsToExclude: 998 names no element of the model.\n"},
      {"a phase that names nothing", [](IfcProperties& o) { o.m_Phase = 997; },
       "Option Phase: 997 names no phase of the model.\n"},
      {"a phase that names an element", [](IfcProperties& o) { o.m_Phase = 10; },
       "Option Phase: 10 names no phase of the model.\n"},
      {"a view that names nothing",
       [](IfcProperties& o) {
         o.m_VisibleOnly = true;
         o.m_FilterViewId = 996;
       },
       "Option FilterViewId: 996 names no view of the model.\n"},
      {"classes to exclude",
       [](IfcProperties& o) { o.m_ExcludeList = VkArray<VkString>{L"IfcWal", L" ", L" IfcSlab "}; },
       "Option ExcludeList: IfcWal is no class of IFC4; it is passed over.\n"},
      {"the view left at its default", [](IfcProperties& o) { o.m_VisibleOnly = true; }, ""},
      {"what names something", [](IfcProperties& o) {
         o.m_ElementsToExport = VkArray<std::uint64_t>{10};
         o.m_Phase = 30;
         o.m_VisibleOnly = true;
         o.m_FilterViewId = 20;
       },
       ""},
  };
  for (const Case& c : cases) {
    // Starts each case from new options and a new database, so that a handle set by one case can't
    // print its message in the next.
    SetUp();
    add<VkHvElement>(10);
    add<VkHvPhase>(30);
    add<VkHvDBView3d>(20);
    c.set(*m_options);
    // Made just before resolve() and gone at the end of the pass, so the text compared belongs to
    // this case.
    const MessageCapture capture;
    resolve();
    EXPECT_EQ(VkString(MessageCapture::text()).toUtf8(), c.printed) << c.what;
  }
}

TEST_F(ExportContextTest, ExcludedTypesAreEntitiesOfTheModelsSchemaAndLeaveWithTheRun) {
  // Four names give two types: the two spellings of IfcWall are one entity, IfcWal is unknown and
  // the space before IfcSlab is trimmed.
  m_options->m_ExcludeList = VkArray<VkString>{L"IfcWall", L"ifcwall", L"IfcWal", L" IfcSlab"};
  setExportContext(resolveExportContext(*m_model, *m_options, VkSharedPtr<PSDQTO>(new PSDQTO())));
  // A reference to the stored context, not a copy, so the checks after the reset see what the
  // reset did to it.
  const ExportContext& c = *exportContext();
  EXPECT_EQ(c.getExcludedTypes().size(), 2u);
  EXPECT_TRUE(c.getExcludedTypes().contains(m_model->getEntityDefinition("IfcSlab")));
  EXPECT_FALSE(c.getPropertyDefinitions().isNull());
  // Changed after resolving, to show that the context has its own value: it still reports the
  // default 2 at the end.
  m_options->m_LevelOfDetail = 3;

  resetExportState();
  EXPECT_TRUE(c.getExcludedTypes().empty());
  EXPECT_TRUE(c.getPropertyDefinitions().isNull());
  EXPECT_EQ(c.getLevelOfDetail(), 2);  // the other settings stay until the next run
}

TEST_F(ExportContextTest, TheResetLetsGoOfTheObjectsOfTheRunsDatabase) {
  const auto view = add<VkHvDBView3d>(20);
  add<VkHvPhase>(30);
  add<VkHvElement>(10);
  m_options->m_VisibleOnly = true;
  m_options->m_FilterViewId = 20;
  m_options->m_Phase = 30;
  m_options->m_ElementsToExport = VkArray<std::uint64_t>{10};
  m_options->m_ElementsToExclude = VkArray<std::uint64_t>{10};
  // Counted after the options are filled in but before a context exists. The options name the view
  // by number, so any rise from here on comes from the context, and the count must return to
  // exactly this value.
  const long unheld = view->numRefs();
  setExportContext(resolve());
  const ExportContext& c = *exportContext();
  EXPECT_EQ(c.getExportView().get(), view.get());
  EXPECT_GT(view->numRefs(), unheld);

  resetExportState();
  // Nothing of the database is held or pointed to once the run is over.
  EXPECT_EQ(view->numRefs(), unheld);
  EXPECT_TRUE(c.getExportView().isNull());
  EXPECT_TRUE(c.getPhaseId().isNull());
  EXPECT_TRUE(c.getElementsToExport().isEmpty());
  EXPECT_TRUE(c.getElementsToExclude().isEmpty());
  EXPECT_TRUE(c.hasElementList());  // a setting: it stays until the next run
}

}  // namespace
