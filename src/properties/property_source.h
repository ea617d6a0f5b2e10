#pragma once
// One way of obtaining a property value: an element parameter by name, a
// built-in parameter (or parameter element), or a calculator. The usable
// flag caches whether the source can be looked up as a parameter; it is
// recomputed only by updateUsable, never by a setter.

#include "hv/vk_hv_object_id.h"
#include "kernel/vk_string.h"
#include "properties/parameter_names.h"

namespace WQ_IFCEXPORT {

class PropertyCalculator;

class PropertySource {
 public:
  PropertySource() = default;
  explicit PropertySource(const VkString& parameterName) : m_parameterName(parameterName) {}
  explicit PropertySource(const VkHvObjectId& builtInParameter) : m_builtInParameter(builtInParameter) {}
  PropertySource(const VkString& parameterName, const VkHvObjectId& builtInParameter)
      : m_parameterName(parameterName), m_builtInParameter(builtInParameter) {}
  explicit PropertySource(const PropertyCalculator* calculator) : m_calculator(calculator) {}

  VkString getParameterName() const { return m_parameterName; }
  void setParameterName(const VkString& name) {
    m_parameterName = name;
    m_names.reset();
  }
  // The parameter name's further names in the set of that name, made on the
  // first call and again only when the set name or the parameter name
  // changes: a source is read for every element its set applies to.
  const ParameterNames& getParameterNames(const VkString& setName) const {
    return m_names.of(setName, m_parameterName);
  }
  VkHvObjectId getBuiltInParameter() const { return m_builtInParameter; }
  void setBuiltInParameter(const VkHvObjectId& id) { m_builtInParameter = id; }
  const PropertyCalculator* getCalculator() const { return m_calculator; }
  void setCalculator(const PropertyCalculator* calculator) { m_calculator = calculator; }
  bool isDisabled() const { return m_disabled; }
  void setDisabled(bool disabled) { m_disabled = disabled; }
  bool isUsable() const { return m_usable; }
  // Usable when enabled and named or holding a built-in parameter; the
  // calculator does not count, it is asked separately.
  void updateUsable() {
    m_usable = !m_disabled && (!m_parameterName.isEmpty() || !m_builtInParameter.isNull());
  }

 private:
  VkString m_parameterName;
  VkHvObjectId m_builtInParameter;
  const PropertyCalculator* m_calculator = nullptr;
  bool m_disabled = false;
  bool m_usable = false;
  ParameterNamesCache m_names;
};

}  // namespace WQ_IFCEXPORT
