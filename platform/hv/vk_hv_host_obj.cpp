/*
 * Layer data lives in the type's compound structure, and a host reaches it through its type id on
 * each call, so its width follows changes to the type. Walls add a location line of their own,
 * given out either as a copied curve or through a curve driver.
 */
#include "hv/vk_hv_host_obj.h"

#include "kernel/vk_rx_object_impl.h"

VK_RX_DEFINE_MEMBERS(VkHvCompoundStructure, VkRxObject);
VK_RX_DEFINE_MEMBERS(VkHvHostObjAttr, VkHvSymbol);
VK_RX_DEFINE_MEMBERS(VkHvWallType, VkHvHostObjAttr);
VK_RX_DEFINE_MEMBERS(VkHvFloorType, VkHvHostObjAttr);
VK_RX_DEFINE_MEMBERS(VkHvRoofType, VkHvHostObjAttr);
VK_RX_DEFINE_MEMBERS(VkHvHostObj, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvVWall, VkHvHostObj);
VK_RX_DEFINE_MEMBERS(VkHvSWall, VkHvVWall);
VK_RX_DEFINE_MEMBERS(VkHvFaceWall, VkHvHostObj);
VK_RX_DEFINE_MEMBERS(VkHvCeilingAndFloor, VkHvHostObj);
VK_RX_DEFINE_MEMBERS(VkHvFloor, VkHvCeilingAndFloor);
VK_RX_DEFINE_MEMBERS(VkHvCeiling, VkHvCeilingAndFloor);
VK_RX_DEFINE_MEMBERS(VkHvRoofBase, VkHvHostObj);
VK_RX_DEFINE_MEMBERS(VkHvRoof, VkHvRoofBase);
VK_RX_DEFINE_MEMBERS(VkHvContFooting, VkHvHostObj);
VK_RX_DEFINE_MEMBERS(VkHvCurtaSystem, VkHvHostObj);
VK_RX_DEFINE_MEMBERS(VkHvSweepHost, VkHvHostObj);
VK_RX_DEFINE_MEMBERS(VkHvWallSweep, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvOpeningBase, VkHvElement);

double VkHvCompoundStructure::getLayerWidth(int index) const {
  // The range check also turns away negative indexes, so callers may probe without checking
  // getNumLayers first.
  return index >= 0 && index < getNumLayers() ? m_layers[index].getWidth() : 0.0;
}

VkHvObjectId VkHvCompoundStructure::getMaterialId(int index) const {
  return index >= 0 && index < getNumLayers() ? m_layers[index].getMaterialId() : VkHvObjectId::kNull;
}

double VkHvCompoundStructure::getWidth() const {
  double width = 0.0;
  for (const auto& layer : m_layers) width += layer.getWidth();
  return width;
}

VkSmartPtr<VkHvCompoundStructure> VkHvCompoundStructure::getSimpleCompoundStructure(double, double) const {
  // The copy has its own layer list, so appending to it leaves the type's structure alone. Both
  // heights are ignored because the layers are the same at every height.
  auto copy = VkRxObjectImpl<VkHvCompoundStructure>::createObject();
  copy->m_layers = m_layers;
  return copy;
}

void VkHvCompoundStructure::appendLayer(int function, double width, const VkHvObjectId& material) {
  // The id is the count before the append: the first layer gets 0, the second 1. As layers are
  // only appended, id and index stay equal, which lets the getters above accept either.
  m_layers.emplace_back(getNumLayers(), function, width, material);
}

double VkHvHostObj::getTotalLayersWidth() const {
  const auto type = VkHvHostObjAttr::cast(getTypeID().openObject().get());
  const VkHvCompoundStructure* structure = type ? type->getCompoundStructure() : nullptr;
  return structure ? structure->getWidth() : 0.0;
}

VkHvGCurvePtr VkHvVWall::getLocationCurve() const {
  // The curve is copied so that changes to the returned node don't move the wall's own location
  // line.
  return m_location ? VkHvGCurve::create(m_location->copy()) : nullptr;
}

VkSmartPtr<VkHvCurveDriver> VkHvVWall::getCurveDriver() const {
  // Unlike getLocationCurve, this passes on the shared pointer itself, even when no location was
  // set.
  return VkHvCurveDriver::create(m_location);
}
