/*
 * Publishes a hand-built database and an IFC model as the global state that the selection code
 * reads, and clears that state and the category caches at both ends of a run's life. Because the
 * state is global, two runs alive at once would overwrite each other. The phase and design option
 * helpers add elements and also enter them in the database's tracking records.
 */
#include "src/selection/selection_test_run.h"

#include "hv/vk_hv_app_info.h"
#include "hv/vk_hv_phase.h"
#include "ifc/category_state.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "selection/category_entity_types.h"
#include "selection/element_filters.h"

namespace WQ_IFCEXPORT::testing {

namespace {

void resetRun() {
  resetExportState();
  clearCategoryVisibilityCache();
  clearCategoryClassCache();
}

}  // namespace

SelectionTestRun::SelectionTestRun(VkDAI::SchemaId schema, bool isModel)
    : m_db(VkHvDatabase::createObject(isModel)),
      m_model(VkDAI::Model::createObject(VkDAI::Schema::get(schema))),
      m_options(IfcProperties::createObject()) {
  // Clears what an earlier test left, before this run's model and context are published.
  resetRun();
  m_options->m_Database = m_db;
  // 4 stands for IFC2x3, 9 for IFC4 and 11 for whatever other schema is passed.
  m_options->m_FileVersion = schema == VkDAI::kIfc2x3 ? 4 : schema == VkDAI::kIfc4 ? 9 : 11;
  setIfcModel(m_model);
  // Resolved once with default options, so a test that sets none needs no call of its own.
  resolve();
}

SelectionTestRun::~SelectionTestRun() {
  resetRun();
}

void SelectionTestRun::resolve() {
  setExportContext(resolveExportContext(*m_model, *m_options, {}));
}

VkHvObjectId SelectionTestRun::addSubCategory(VkHvHandle parent, const VkString& name) {
  auto category = VkRxObjectImpl<VkHvCategoryElem>::createObject();
  category->setElementName(name);
  category->setParentCategoryId(id(parent));
  return m_db->addElement(m_db->newHandle(), category.get());
}

VkArray<VkHvObjectId> SelectionTestRun::addPhases(int count) {
  auto phases = VkRxObjectImpl<VkHvAllProjectPhases>::createObject();
  for (int i = 0; i < count; ++i) phases->appendPhase(add<VkHvPhase>()->objectId());
  const VkHvObjectId list = m_db->addElement(m_db->newHandle(), phases.get());
  m_db->appInfo<VkHvUniqueElementsTracking>(VkHv::ManagerType::kUniqueElementsTracking)
      ->setElementId(VkHv::UniqueElementType::kAllProjectPhases, list);
  return phases->getPhaseIds();
}

VkArray<VkHvObjectId> SelectionTestRun::addDesignOptionSet(int options, int mainIndex) {
  auto set = add<VkHvDesignOptionSet>();
  VkArray<VkHvObjectId> ids;
  for (int i = 0; i < options; ++i) {
    auto option = add<VkHvDesignOption>();
    option->setOptionSetId(set->objectId());
    // An index outside the range, such as -1, leaves the set without a main option.
    set->addOption(option->objectId(), i == mainIndex);
    ids.append(option->objectId());
  }
  m_db->appInfo<VkHvDesignOptionSetTracking>(VkHv::ManagerType::kDesignOptionSetTracking)
      ->addElemId(set->objectId());
  return ids;
}

}  // namespace WQ_IFCEXPORT::testing
