#pragma once
// A small run for the selection tests: a database built by hand, an IFC
// model of one schema published as the run's model, and the run's export
// context resolved from options the test sets. The category and export-wide
// state are reset when the run starts and when it ends.

#include <initializer_list>

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_category_elem.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_design_option.h"
#include "kernel/vk_rx_object_impl.h"
#include "run/ifc_properties.h"

namespace WQ_IFCEXPORT::testing {

class SelectionTestRun {
 public:
  explicit SelectionTestRun(VkDAI::SchemaId schema = VkDAI::kIfc4, bool isModel = true);
  ~SelectionTestRun();
  SelectionTestRun(const SelectionTestRun&) = delete;
  SelectionTestRun& operator=(const SelectionTestRun&) = delete;

  VkHvDatabase& db() const { return *m_db; }
  VkDAI::Model& model() const { return *m_model; }
  IfcProperties& options() const { return *m_options; }
  // Resolves the options into the run's export context; call after setting them.
  void resolve();

  // A new element of class T in the given category (0: none) under the next handle.
  template <class T = VkHvElement>
  VkSmartPtr<T> add(VkHvHandle category = 0) {
    VkSmartPtr<T> element = VkRxObjectImpl<T>::createObject();
    if (category) element->setCategoryId(m_db->getObjectId(category, false));
    m_db->addElement(m_db->newHandle(), element.get());
    return element;
  }
  // A sub-category of the parent (a built-in number or a handle).
  VkHvObjectId addSubCategory(VkHvHandle parent, const VkString& name);
  VkHvObjectId id(VkHvHandle handle) const { return m_db->getObjectId(handle, false); }
  // The project's phases, earliest first.
  VkArray<VkHvObjectId> addPhases(int count);
  // A design option set with the options; the one at mainIndex is the main option.
  VkArray<VkHvObjectId> addDesignOptionSet(int options, int mainIndex);

 private:
  VkHvDatabasePtr m_db;
  VkSmartPtr<VkDAI::Model> m_model;
  IfcPropertiesPtr m_options;
};

}  // namespace WQ_IFCEXPORT::testing
