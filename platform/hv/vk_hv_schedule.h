#pragma once
// Schedules: table views that list elements and show, per column (field),
// one parameter of each element or of its type, or several parameters
// combined into one text. A schedule lists the elements it shows by id.

#include "hv/vk_hv_view.h"
#include "kernel/vk_array.h"

namespace VkHv {
// Where a field takes its value from.
namespace ScheduleFieldSourceType {
enum Enum : int {
  // A parameter of the element, else of its type.
  kInstance = 0,
  // A parameter of the element's type.
  kElementType = 1,
  // A quantity of the element's materials, which no parameter holds.
  kMaterialQuantity = 2,
  // A value the schedule computes from other fields.
  kFormula = 10,
  // Several parameters joined into one text.
  kCombinedParameter = 20
};
}  // namespace ScheduleFieldSourceType
}  // namespace VkHv

// One part of a combined field: prefix, the parameter's value as text,
// suffix, then the separator.
class VkHvTableCellCombinedParameterData : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkHvTableCellCombinedParameterData);

 public:
  VkHvTableCellCombinedParameterData(VkHvObjectId param, VkString prefix, VkString suffix, VkString separator)
      : m_param(param),
        m_prefix(std::move(prefix)),
        m_suffix(std::move(suffix)),
        m_separator(std::move(separator)) {}
  const VkHvObjectId& getParamId() const { return m_param; }
  const VkString& getPrefix() const { return m_prefix; }
  const VkString& getSuffix() const { return m_suffix; }
  const VkString& getSeparator() const { return m_separator; }

 private:
  VkHvObjectId m_param;
  VkString m_prefix, m_suffix, m_separator;
};
using VkHvTableCellCombinedParameterDataPtr = VkSmartPtr<VkHvTableCellCombinedParameterData>;

class VkHvScheduleField {
 public:
  VkHvScheduleField() = default;
  VkHvScheduleField(int sourceType, VkHvObjectId param, VkString heading, bool hidden)
      : m_sourceType(sourceType), m_param(param), m_heading(std::move(heading)), m_hidden(hidden) {}

  // VkHv::ScheduleFieldSourceType.
  int getSourceType() const { return m_sourceType; }
  bool getIsHidden() const { return m_hidden; }
  // The parameter element the field shows (a built-in number or a user
  // parameter); null for combined fields.
  const VkHvObjectId& getParamElemId() const { return m_param; }
  const VkString& getColumnHeading() const { return m_heading; }
  const VkArray<VkHvTableCellCombinedParameterDataPtr>& getCombineParameters() const { return m_combined; }
  void setCombineParameters(const VkArray<VkHvTableCellCombinedParameterDataPtr>& parts) {
    m_combined = parts;
  }

 private:
  int m_sourceType = VkHv::ScheduleFieldSourceType::kInstance;
  VkHvObjectId m_param;
  VkString m_heading;
  bool m_hidden = false;
  VkArray<VkHvTableCellCombinedParameterDataPtr> m_combined;
};

// The columns of a schedule, in their order.
class VkHvScheduleSchema : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkHvScheduleSchema);

 public:
  const VkArray<VkHvScheduleField>& getFields() const { return m_fields; }
  void addField(const VkHvScheduleField& field) { m_fields.append(field); }

 private:
  VkArray<VkHvScheduleField> m_fields;
};

class VkHvDBViewSchedule : public VkHvDBView {
  VK_RX_DECLARE_MEMBERS(VkHvDBViewSchedule);

 public:
  VkHvDBViewSchedule() { setViewType(VkHv::ViewType::kSchedule); }
  // Null for a schedule without columns of its own.
  VkSmartPtr<VkHvScheduleSchema> getSchema() const { return m_schema; }
  void setSchema(const VkSmartPtr<VkHvScheduleSchema>& schema) { m_schema = schema; }
  // The elements the schedule lists, in its order.
  const VkArray<VkHvObjectId>& getFilteredElementIds() const { return m_elements; }
  void setFilteredElementIds(const VkArray<VkHvObjectId>& ids) { m_elements = ids; }

 private:
  VkSmartPtr<VkHvScheduleSchema> m_schema;
  VkArray<VkHvObjectId> m_elements;
};
