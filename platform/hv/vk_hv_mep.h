#pragma once
// MEP elements: duct, pipe, conduit, cable-tray and wire runs (MEP curves),
// their insulation and lining, and the systems that connect them.

#include "hv/vk_hv_host_obj.h"
#include "kernel/vk_array.h"

// A run of a duct, pipe, conduit, cable tray or wire.
VK_HV_DECLARE_ELEMENT_CLASS(VkHvRbsCurve, VkHvHostObj);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvRbsDuctCurve, VkHvRbsCurve);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvRbsPipeCurve, VkHvRbsCurve);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvRbsConduitCurve, VkHvRbsCurve);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvCableTray, VkHvRbsCurve);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvRbsWireCurve, VkHvRbsCurve);

// Insulation or lining around a run; it names the run it covers.
class VkHvRbsInsulationLiningBase : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvRbsInsulationLiningBase);

 public:
  const VkHvObjectId& getHostElementId() const { return m_host; }
  double getThickness() const { return m_thickness; }
  void setHost(const VkHvObjectId& host, double thickness) {
    m_host = host;
    m_thickness = thickness;
  }

 private:
  VkHvObjectId m_host;
  double m_thickness = 0.0;
};
VK_HV_DECLARE_ELEMENT_CLASS(VkHvRbsDuctInsulation, VkHvRbsInsulationLiningBase);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvRbsDuctLining, VkHvRbsInsulationLiningBase);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvRbsPipeInsulation, VkHvRbsInsulationLiningBase);

// A system holding elements (ducts, fittings, terminals, equipment).
class VkHvElementSystemBase : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvElementSystemBase);

 public:
  // The members, in the order they were added.
  const VkArray<VkHvObjectId>& getHeldElems() const { return m_members; }
  void addHeldElem(const VkHvObjectId& id) { m_members.append(id); }

 private:
  VkArray<VkHvObjectId> m_members;
};

// A duct or pipe system; its name is the element name.
class VkHvRbsSystem : public VkHvElementSystemBase {
  VK_RX_DECLARE_MEMBERS(VkHvRbsSystem);

 public:
  const VkString& getStrName() const { return getElementName(); }
  // The system type element.
  const VkHvObjectId& getTypeId() const { return getTypeID(); }
};
VK_HV_DECLARE_ELEMENT_CLASS(VkHvRbsElectricalSystem, VkHvRbsSystem);
// The type of a system (supply air, return air, domestic cold water, ...).
VK_HV_DECLARE_ELEMENT_CLASS(VkHvRbsSystemType, VkHvSymbol);

// A prefabricated part of a fabrication model.
VK_HV_DECLARE_ELEMENT_CLASS(VkHvFabricationPart, VkHvElement);
