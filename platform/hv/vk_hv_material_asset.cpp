/*
 * Answers reads of asset values by name from one map per value type, so a name stored as a number
 * is not found as an integer or a text.
 */
#include "hv/vk_hv_material_asset.h"

VK_RX_DEFINE_MEMBERS(VkHvPropertySetElement, VkHvElement);

namespace {
template <class Map, class T>
VkResult lookUp(const Map& map, const std::string& name, T& value) {
  // Uses find, not operator[], so a miss adds no entry; value is then reset so that nothing from
  // an earlier read remains.
  const auto found = map.find(name);
  if (found == map.end()) {
    value = T();
    return eKeyNotFound;
  }
  value = found->second;
  return eOk;
}
}  // namespace

VkResult VkHvPropertySetElement::number(const std::string& name, double& value) const {
  return lookUp(m_numbers, name, value);
}

VkResult VkHvPropertySetElement::vector(const std::string& name, VkGeVector3d& value) const {
  return lookUp(m_vectors, name, value);
}

VkResult VkHvPropertySetElement::integer(const std::string& name, int& value) const {
  return lookUp(m_integers, name, value);
}

VkResult VkHvPropertySetElement::text(const std::string& name, VkString& value) const {
  return lookUp(m_texts, name, value);
}

VkResult VkHvThermalAssetHelper::getIsTransmitsLight(bool& value) const {
  int flag = 0;
  const VkResult result = m_asset.integer("transmitsLight", flag);
  // A missing flag leaves 0, which gives false together with eKeyNotFound.
  value = flag != 0;
  return result;
}

VkResult VkHvThermalAssetHelper::getThermalConductivity(double& value) const {
  return m_asset.getParam(VkHv::BuiltInParameter::kThermalConductivityX, value);
}
