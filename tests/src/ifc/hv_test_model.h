#pragma once
// A small BIM database built by hand for the instance-layer tests: elements,
// types and user parameters with chosen handles, captions and groups.

#include <utility>

#include "hv/vk_hv_app_info.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_param.h"
#include "hv/vk_hv_project_info.h"
#include "kernel/vk_rx_object_impl.h"

namespace WQ_IFCEXPORT::testing {

class HvTestModel {
 public:
  HvTestModel() : m_db(VkHvDatabase::createObject()) {}

  VkHvDatabase* db() const { return m_db.get(); }

  // A new element of class T under the next free handle (or the one given).
  template <class T = VkHvElement>
  VkSmartPtr<T> add(const VkString& name, VkHvHandle handle = 0) {
    VkSmartPtr<T> element = VkRxObjectImpl<T>::createObject();
    element->setElementName(name);
    m_db->addElement(handle ? handle : m_db->newHandle(), element.get());
    return element;
  }

  // The project information element of the database.
  VkSmartPtr<VkHvProjectInfo> addProjectInfo(const VkString& name) {
    auto info = add<VkHvProjectInfo>(name);
    m_db->appInfo<VkHvUniqueElementsTracking>(VkHv::ManagerType::kUniqueElementsTracking)
        ->setElementId(VkHv::UniqueElementType::kProjectInfo, info->objectId());
    return info;
  }

  // A user parameter definition; its handle orders it among the candidates
  // of one caption.
  VkHvObjectId addParameter(const VkString& caption, VkHv::StorageType::Enum storage,
                            const VkHvTypeId& group = VkHvGroupTypeId::kIdentityData, VkHvHandle handle = 0,
                            bool visible = true) {
    auto parameter = VkRxObjectImpl<VkHvParamElem>::createObject(
        VkHvParamDef(caption, storage, VkHvSpecTypeId::kString, group, VkHvTypeId(), visible));
    return m_db->addElement(handle ? handle : m_db->newHandle(), parameter.get());
  }

 private:
  VkHvDatabasePtr m_db;
};

}  // namespace WQ_IFCEXPORT::testing
