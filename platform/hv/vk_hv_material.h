/*
 * Holds a material as plain values: the element owns one appearance, the appearance owns one
 * colour, and the assets are only referred to by id. Setters store what they are given, so keeping
 * the ranges noted at the getters is up to the caller.
 */
#pragma once
// Materials: a material element carries its appearance (VkHvMaterial: name,
// colour, transparency in percent, shininess, smoothness, category and class)
// and the ids of its structural and thermal assets.

#include "hv/vk_hv_element.h"

// An RGB colour, or none.
class VkHvCmColor {
 public:
  VkHvCmColor() = default;
  // A colour given by its parts is never none: (0, 0, 0) is black and differs from a default
  // colour, because the comparison includes m_none.
  VkHvCmColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) : m_r(r), m_g(g), m_b(b), m_none(false) {}
  std::uint8_t red() const { return m_r; }
  std::uint8_t green() const { return m_g; }
  std::uint8_t blue() const { return m_b; }
  bool isNone() const { return m_none; }
  friend bool operator==(const VkHvCmColor&, const VkHvCmColor&) = default;

 private:
  std::uint8_t m_r = 0, m_g = 0, m_b = 0;
  bool m_none = true;
};

class VkHvMaterial {
 public:
  const VkString& getName() const { return m_name; }
  const VkHvCmColor& getColor() const { return m_color; }
  // 0 opaque to 100 fully transparent.
  int getTransparency() const { return m_transparency; }
  // 0 to 128.
  int getShininess() const { return m_shininess; }
  // 0 to 100.
  int getSmoothness() const { return m_smoothness; }
  const VkString& getCategory() const { return m_category; }
  const VkString& getMaterialClass() const { return m_class; }

  void setName(const VkString& name) { m_name = name; }
  void setColor(const VkHvCmColor& color) { m_color = color; }
  void setTransparency(int percent) { m_transparency = percent; }
  void setShininess(int shininess) { m_shininess = shininess; }
  void setSmoothness(int smoothness) { m_smoothness = smoothness; }
  void setCategory(const VkString& category) { m_category = category; }
  void setMaterialClass(const VkString& cls) { m_class = cls; }

 private:
  VkString m_name, m_category, m_class;
  VkHvCmColor m_color;
  int m_transparency = 0;
  // A new material is opaque and sits at the middle of both other ranges, 64 of 128 and 50 of 100.
  int m_shininess = 64;
  int m_smoothness = 50;
};

class VkHvMaterialElem : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvMaterialElem);

 public:
  // The element's own name; the appearance keeps a separate one, read through getMaterial().
  const VkString& getName() const { return getElementName(); }
  // Points into this element, so it is never null and lasts only as long as the element.
  const VkHvMaterial* getMaterial() const { return &m_material; }
  VkHvMaterial& material() { return m_material; }
  const VkHvCmColor& getColor() const { return m_material.getColor(); }
  const VkHvObjectId& getStructuralAssetId() const { return m_structuralAsset; }
  const VkHvObjectId& getThermalAssetId() const { return m_thermalAsset; }
  // Replaces both ids; to change one, pass the other again.
  void setAssetIds(const VkHvObjectId& structural, const VkHvObjectId& thermal) {
    m_structuralAsset = structural;
    m_thermalAsset = thermal;
  }

 private:
  VkHvMaterial m_material;
  VkHvObjectId m_structuralAsset, m_thermalAsset;
};
