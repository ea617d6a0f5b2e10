#pragma once
// The header section of a STEP file: FILE_DESCRIPTION, FILE_NAME and
// FILE_SCHEMA with their attributes set by name. Values are narrow texts or
// lists of them; an empty value leaves an attribute unset ('$').
// FILE_SCHEMA's schema_identifiers is always written as the model's schema.

#include <array>
#include <string_view>

#include "kernel/vk_array.h"
#include "kernel/vk_result.h"
#include "kernel/vk_rx_object.h"
#include "kernel/vk_rx_value.h"
#include "kernel/vk_smart_ptr.h"
#include "kernel/vk_string.h"

namespace VkDAI {

enum HeaderEntityType : int { kFileDescription = 0, kFileName = 1, kFileSchema = 2 };

class HeaderEntity : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(HeaderEntity);

 public:
  static constexpr unsigned kMaxAttributes = 7;

  HeaderEntityType type() const { return m_type; }
  // "FILE_NAME".
  const char* stepName() const;
  unsigned attributeCount() const;
  // The attribute's name in lower case ("time_stamp").
  const char* attributeName(unsigned index) const;
  bool isList(unsigned index) const;

  // eKeyNotFound for a name the entity lacks; eInvalidInput for a value that
  // is neither a text nor a list of texts. A text given to a list attribute
  // becomes a list of one.
  VkResult putAttr(std::string_view name, const VkRxValue& value);
  // VkAnsiString or VkArray<VkAnsiString>; empty when unset.
  VkRxValue getAttr(std::string_view name) const;

  bool isSet(unsigned index) const { return m_values[index].set; }
  const VkArray<VkAnsiString>& texts(unsigned index) const { return m_values[index].texts; }
  void setTexts(unsigned index, VkArray<VkAnsiString> texts);
  void unset(unsigned index) { m_values[index] = Slot(); }

 protected:
  explicit HeaderEntity(HeaderEntityType type) : m_type(type) {}

 private:
  struct Slot {
    bool set = false;
    VkArray<VkAnsiString> texts;  // one entry for a text attribute
  };
  int find(std::string_view name) const;

  HeaderEntityType m_type;
  std::array<Slot, kMaxAttributes> m_values;
};

class VkHeaderSection : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkHeaderSection);

 public:
  // Resets the three entities to the library's defaults: a description of
  // one empty text, implementation level "2;1", empty name, author and
  // organization, the library as preprocessor and originating system.
  virtual void initialize();
  // kFileDescription, kFileName or kFileSchema; null for another number.
  VkSmartPtr<HeaderEntity> getEntityByType(int type) const;

 protected:
  VkHeaderSection();

 private:
  std::array<VkSmartPtr<HeaderEntity>, 3> m_entities;
};

}  // namespace VkDAI
