#pragma once
// Parameters. A parameter is an element of its own (VkHvParamElem) with a
// definition (VkHvParamDef); built-in parameters live under their negative
// numbers, user parameters under positive handles. Elements store values by
// parameter handle (VkHvParamValue) and list what they carry in a
// VkHvParameterSet.

#include <vector>

#include "hv/vk_hv_built_in_parameter.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_type_id.h"

class VkHvParamDef {
 public:
  VkHvParamDef() = default;
  VkHvParamDef(VkString caption, VkHv::StorageType::Enum storage, VkHvTypeId spec, VkHvTypeId group,
               VkHvTypeId typeId = {}, bool visible = true)
      : m_caption(std::move(caption)),
        m_storage(storage),
        m_spec(std::move(spec)),
        m_group(std::move(group)),
        m_typeId(std::move(typeId)),
        m_visible(visible) {}

  const VkString& getCaption() const { return m_caption; }
  bool getIsUserVisible() const { return m_visible; }
  const VkHvTypeId& getGroupTypeId() const { return m_group; }
  // What the value measures (VkHvSpecTypeId).
  const VkHvTypeId& getSpecTypeId() const { return m_spec; }
  // The kind of data of the value; the same as the spec type here.
  const VkHvTypeId& getParameterTypeId() const { return m_spec; }
  // The parameter's own identity (VkHvParameterTypeId), kEmpty for most.
  const VkHvTypeId& getTypeId() const { return m_typeId; }
  // VkHv::StorageType: 0 integer, 1 real, 2 text, 3 element id.
  int getStorageType() const { return m_storage; }

 private:
  VkString m_caption;
  VkHv::StorageType::Enum m_storage = VkHv::StorageType::kString;
  VkHvTypeId m_spec;
  VkHvTypeId m_group;
  VkHvTypeId m_typeId;
  bool m_visible = true;
};

class VkHvParamElem : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvParamElem);

 public:
  explicit VkHvParamElem(VkHvParamDef def) : m_def(std::move(def)) { setElementName(m_def.getCaption()); }
  const VkHvParamDef* getParamDef() const { return &m_def; }

 private:
  VkHvParamDef m_def;
};

// The parameters an element carries: built-in numbers and user parameter ids,
// each in the order the element stores them.
class VkHvParameterSet {
 public:
  const std::vector<VkHv::BuiltInParameter::Enum>& getBuiltInParamsIterator() const { return m_builtIns; }
  const std::vector<VkHvObjectId>& getUserParamsIterator() const { return m_user; }
  void addBuiltIn(VkHv::BuiltInParameter::Enum id) { m_builtIns.push_back(id); }
  void addUser(const VkHvObjectId& id) { m_user.push_back(id); }
  void clear() {
    m_builtIns.clear();
    m_user.clear();
  }

 private:
  std::vector<VkHv::BuiltInParameter::Enum> m_builtIns;
  std::vector<VkHvObjectId> m_user;
};
