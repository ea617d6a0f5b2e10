#pragma once
// The handle of an IFC instance in its model. A null id stands for "no
// instance". Ids order by handle (the creation order in one model) and stay
// meaningful while their model lives; an id of a deleted instance reports
// isErased and no longer opens.

#include <compare>
#include <cstdint>
#include <functional>

#include "kernel/vk_rx_object.h"
#include "kernel/vk_smart_ptr.h"

namespace VkDAI {
class Model;
}

class VkDAIObjectId {
 public:
  VkDAIObjectId() = default;
  VkDAIObjectId(VkDAI::Model* model, std::uint32_t handle)
      : m_model(handle ? model : nullptr), m_handle(handle) {}

  bool isNull() const { return m_handle == 0; }
  void setNull() { *this = VkDAIObjectId(); }
  // True when the id names a live instance of its model.
  bool isValid() const;
  // True when the id named an instance that has since been deleted.
  bool isErased() const;
  // The instance number in its model (its #number in a STEP file).
  std::uint64_t getHandle() const { return m_handle; }
  VkDAI::Model* database() const { return m_model; }
  // The instance as a VkIfcInstance, or null when the id does not name a live
  // instance; openErased also opens a deleted one. The mode is accepted for
  // callers that pass one; instances always open for reading and writing.
  VkRxObjectPtr openObject(int mode = 0, bool openErased = false) const;

  friend bool operator==(const VkDAIObjectId& a, const VkDAIObjectId& b) {
    return a.m_handle == b.m_handle && a.m_model == b.m_model;
  }
  friend std::strong_ordering operator<=>(const VkDAIObjectId& a, const VkDAIObjectId& b) {
    if (a.m_handle != b.m_handle) return a.m_handle <=> b.m_handle;
    return std::compare_three_way()(a.m_model, b.m_model);
  }

 private:
  VkDAI::Model* m_model = nullptr;
  std::uint32_t m_handle = 0;
};

template <>
struct std::hash<VkDAIObjectId> {
  std::size_t operator()(const VkDAIObjectId& id) const noexcept {
    return std::hash<std::uint64_t>()(id.getHandle()) ^ std::hash<const void*>()(id.database());
  }
};
