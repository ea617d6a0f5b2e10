#pragma once
// MEP connectors: the points where a duct, pipe, cable tray, conduit or wire
// run, a fitting, a terminal or a piece of equipment joins another element.
// A connector knows its owner, its index among the owner's connectors, its
// type, domain and flow direction, its frame (origin and the direction it
// faces, its Z axis, pointing out of its owner), the MEP system it belongs
// to and the connectors it is joined to (its references). An MEP system's
// own connectors are logical: they refer to one connector of each member.

#include "ge/vk_ge_matrix3d.h"
#include "hv/vk_hv_object.h"
#include "hv/vk_hv_object_id.h"
#include "kernel/vk_array.h"

namespace VkHv {
// What a connector is: the end of a run or an opening of a fitting (kEnd), a
// tap along a run (kCurve), a connector of equipment that is its own
// geometry (kPhysical), a reference only (kReference), or a system's own
// connector to one of its members (kLogical).
namespace ConnectorType {
enum Enum : int { kInvalid = 0, kEnd = 1, kCurve = 2, kReference = 4, kLogical = 8, kPhysical = 19 };
}
// What flows through a connector.
namespace ConnectorDomain {
enum Enum : int { kUndefined = 0, kHvac = 1, kElectrical = 2, kPiping = 3, kCableTrayConduit = 4 };
}
// Which way the medium flows, seen from the connector's owner.
namespace FlowDirection {
enum Enum : int { kBidirectional = 0, kOut = 1, kIn = 2 };
}
}  // namespace VkHv

// Names one connector: its owner element, its index among the owner's
// connectors (-1: the element as a whole, for a member without connectors)
// and its connector type.
class VkHvConnectorId {
 public:
  VkHvConnectorId() = default;
  VkHvConnectorId(const VkHvObjectId& element, int index, int connectorType)
      : m_element(element), m_index(index), m_type(connectorType) {}
  const VkHvObjectId& getId() const { return m_element; }
  int getIndex() const { return m_index; }
  int getConnectorType() const { return m_type; }
  bool isNull() const { return m_element.isNull(); }
  friend bool operator==(const VkHvConnectorId& a, const VkHvConnectorId& b) {
    return a.m_element == b.m_element && a.m_index == b.m_index;
  }

 private:
  VkHvObjectId m_element;
  int m_index = -1;
  int m_type = VkHv::ConnectorType::kInvalid;
};

class VkHvConnector : public VkHvObject {
  VK_RX_DECLARE_MEMBERS(VkHvConnector);

 public:
  VkHvConnector() = default;
  VkHvConnector(const VkHvObjectId& owner, int index, int connectorType, int domain)
      : m_owner(owner), m_index(index), m_type(connectorType), m_domain(domain) {}

  // The owner: the element the connector belongs to (null when it has none).
  VkRxObjectPtr getOwner() const { return m_owner.openObject(); }
  const VkHvObjectId& getOwnerId() const { return m_owner; }
  int getIndex() const { return m_index; }
  int getConnectorType() const { return m_type; }
  int getDomain() const { return m_domain; }
  VkHvConnectorId getConnectorId() const { return VkHvConnectorId(m_owner, m_index, m_type); }

  // The flow direction (VkHv::FlowDirection); eNotApplicable for a
  // connector without one (electrical and cable tray connectors mostly).
  VkResult getDirection(int& direction) const;
  void setDirection(int direction) {
    m_direction = direction;
    m_hasDirection = true;
  }

  // The frame in model coordinates: a family instance's connectors are
  // given in its own coordinates and placed by its transform. eNotApplicable
  // for a logical connector, which lies nowhere.
  VkResult getCoordinateSystem(VkGeMatrix3d& frame) const;
  // The frame as given (in the owner's coordinates for a family instance).
  void setFrame(const VkGeMatrix3d& frame) {
    m_frame = frame;
    m_hasFrame = true;
  }

  // The MEP system (a VkHvRbsSystem) the connector belongs to; eKeyNotFound
  // when it belongs to none.
  VkResult getMEPSystem(VkHvObjectId& system) const;
  void setMEPSystem(const VkHvObjectId& system) { m_system = system; }
  // Its system classification (VkHv::MEPSystemClassification): its own when
  // it has one, else that of its system's type (of the electrical system
  // itself); eNotApplicable when there is neither.
  VkResult getSystemType(int& classification) const;
  void setSystemType(int classification) {
    m_classification = classification;
    m_hasClassification = true;
  }

  // The connectors it is joined to, in the order they were joined.
  const VkArray<VkHvConnectorId>& getRefs() const { return m_refs; }
  bool isConnected() const { return !m_refs.isEmpty(); }
  // Joins it to another connector; a connector already joined stays once.
  void joinTo(const VkHvConnectorId& other);

 private:
  VkHvObjectId m_owner;
  int m_index = 0;
  int m_type = VkHv::ConnectorType::kEnd;
  int m_domain = VkHv::ConnectorDomain::kUndefined;
  int m_direction = VkHv::FlowDirection::kBidirectional;
  bool m_hasDirection = false;
  VkGeMatrix3d m_frame;
  bool m_hasFrame = false;
  VkHvObjectId m_system;
  int m_classification = 0;
  bool m_hasClassification = false;
  VkArray<VkHvConnectorId> m_refs;
};
using VkHvConnectorPtr = VkSmartPtr<VkHvConnector>;
