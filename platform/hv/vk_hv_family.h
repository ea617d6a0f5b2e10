#pragma once
// Families and their types. A family is the definition types are made from
// (loadable families, and system families such as "Basic Wall"); a symbol is
// a type that instances share; a family symbol is a type of a loadable
// family.

#include "hv/vk_hv_element.h"

class VkHvFamilyBase : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvFamilyBase);

 public:
  // True for families of model elements, false for annotation families.
  bool getIsModel() const { return m_isModel; }
  void setIsModel(bool isModel) { m_isModel = isModel; }
  // A family's family name is its own name.
  VkString getFamilyName() const override { return getElementName(); }
  VkString getTypeName() const override { return VkString(); }

 private:
  bool m_isModel = true;
};

class VkHvFamily : public VkHvFamilyBase {
  VK_RX_DECLARE_MEMBERS(VkHvFamily);
};

class VkHvSymbol : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvSymbol);

 public:
  const VkString& getName() const { return getElementName(); }
  // The family the type belongs to; null for a type without one.
  const VkHvObjectId& getFamilyId() const { return m_family; }
  void setFamilyId(const VkHvObjectId& id) { m_family = id; }
  // The family's name, or empty.
  VkString getFamilyName() const override;
  // A type's type name is its own name.
  VkString getTypeName() const override { return getElementName(); }

 private:
  VkHvObjectId m_family;
};

class VkHvFamilySymbol : public VkHvSymbol {
  VK_RX_DECLARE_MEMBERS(VkHvFamilySymbol);
};
