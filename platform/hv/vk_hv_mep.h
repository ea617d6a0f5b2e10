#pragma once
// MEP elements: duct, pipe, conduit, cable-tray and wire runs (MEP curves),
// their insulation and lining, and the systems that connect them. Fittings,
// terminals and equipment are family instances with connectors.

#include "hv/vk_hv_connector_manager.h"
#include "hv/vk_hv_host_obj.h"
#include "kernel/vk_array.h"

// A run of a duct, pipe, conduit, cable tray or wire, with the connectors at
// its ends (and any taps along it).
class VkHvRbsCurve : public VkHvHostObj {
  VK_RX_DECLARE_MEMBERS(VkHvRbsCurve);

 public:
  // Null for a run without connectors.
  VkHvConnectorManagerPtr getConnectorManager() const { return m_connectors; }
  void setConnectorManager(const VkHvConnectorManagerPtr& connectors) { m_connectors = connectors; }
  // The MEP system the run belongs to; null for none.
  const VkHvObjectId& getMEPSystemId() const { return m_system; }
  void setMEPSystemId(const VkHvObjectId& system) { m_system = system; }

 private:
  VkHvConnectorManagerPtr m_connectors;
  VkHvObjectId m_system;
};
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

// A duct, pipe or electrical system; its name is the element name. Its own
// connectors are logical: one per member, in the order of the members,
// referring to the member's connector in the system; then, when the system
// has base equipment (the air handling unit, the panel it starts from), one
// more referring to that equipment, which the base connector ids name.
class VkHvRbsSystem : public VkHvElementSystemBase {
  VK_RX_DECLARE_MEMBERS(VkHvRbsSystem);

 public:
  const VkString& getStrName() const { return getElementName(); }
  // The system type element.
  const VkHvObjectId& getTypeId() const { return getTypeID(); }
  // The number of members (base equipment not counted).
  int getNumberOfElements() const { return static_cast<int>(getHeldElems().size()); }
  // Null for a system without connectors.
  VkHvConnectorManagerPtr getConnectorMgr() const { return m_connectors; }
  void setConnectorMgr(const VkHvConnectorManagerPtr& connectors) { m_connectors = connectors; }
  // The ids of the system's own connectors that lead to its base equipment;
  // empty without base equipment.
  const VkArray<VkHvConnectorId>& getBaseConnectorIdArray() const { return m_baseConnectors; }
  void addBaseConnectorId(const VkHvConnectorId& id) { m_baseConnectors.append(id); }

 private:
  VkHvConnectorManagerPtr m_connectors;
  VkArray<VkHvConnectorId> m_baseConnectors;
};

// An electrical circuit; it carries its classification itself.
class VkHvRbsElectricalSystem : public VkHvRbsSystem {
  VK_RX_DECLARE_MEMBERS(VkHvRbsElectricalSystem);

 public:
  // Its VkHv::MEPSystemClassification (power, data, ...).
  int getSystemType() const { return m_classification; }
  void setSystemType(int classification) { m_classification = classification; }

 private:
  int m_classification = 0;
};

// The type of a duct or pipe system (supply air, domestic cold water, ...).
class VkHvRbsSystemType : public VkHvSymbol {
  VK_RX_DECLARE_MEMBERS(VkHvRbsSystemType);

 public:
  // Its VkHv::MEPSystemClassification.
  int getBasicSystemType() const { return m_classification; }
  void setBasicSystemType(int classification) { m_classification = classification; }

 private:
  int m_classification = 0;
};

// A prefabricated part of a fabrication model.
VK_HV_DECLARE_ELEMENT_CLASS(VkHvFabricationPart, VkHvElement);
