#pragma once
// VkHvObjectId names one object of a database by its 64-bit handle. Elements
// have positive handles; built-in categories and built-in parameters have the
// negative handles of their enumerations. An id is one pointer to the
// database's entry for the handle, so copying it is free; ids are equal when
// they name the same entry and order by handle. The null id names nothing.

#include <cstdint>
#include <functional>

#include "kernel/vk_result.h"
#include "kernel/vk_smart_ptr.h"

class VkHvDatabase;
using VkHvHandle = std::int64_t;

// The database's record of one handle: the object stored under it, if any.
struct VkHvObjectIdEntry {
  VkHvHandle handle = 0;
  VkHvDatabase* database = nullptr;
  VkRxObjectPtr object;
};

class VkHvObjectId {
 public:
  VkHvObjectId() = default;
  explicit VkHvObjectId(VkHvObjectIdEntry* entry) : m_entry(entry) {}

  static const VkHvObjectId kNull;

  bool isNull() const { return m_entry == nullptr; }
  // Not null and not a built-in (its handle is positive).
  bool isRegular() const { return m_entry && m_entry->handle > 0; }
  // The handle; 0 for the null id.
  VkHvHandle getHandle() const { return m_entry ? m_entry->handle : 0; }
  VkHvDatabase* database() const { return m_entry ? m_entry->database : nullptr; }

  // The object, or null when the id is null or names an empty entry.
  VkRxObjectPtr openObject() const { return m_entry ? m_entry->object : VkRxObjectPtr(); }
  // eOk with the object; eNullObjectPointer for the null id; eInvalidObjectId
  // when the entry holds no object.
  VkResult openObject(VkRxObjectPtr& object) const;
  // The object as T: null when nothing opens, VkError_NotThatKindOfClass when
  // the object is of another class.
  template <class T>
  VkSmartPtr<T> openAs() const {
    const VkRxObjectPtr object = openObject();
    return VkSmartPtr<T>(object.get());
  }

  friend bool operator==(const VkHvObjectId& a, const VkHvObjectId& b) { return a.m_entry == b.m_entry; }
  // By handle; the null id comes first.
  friend bool operator<(const VkHvObjectId& a, const VkHvObjectId& b) {
    if (!a.m_entry || !b.m_entry) return !a.m_entry && b.m_entry;
    return a.m_entry->handle < b.m_entry->handle;
  }

 private:
  VkHvObjectIdEntry* m_entry = nullptr;
};

template <>
struct std::hash<VkHvObjectId> {
  std::size_t operator()(const VkHvObjectId& id) const noexcept {
    return std::hash<VkHvHandle>()(id.getHandle());
  }
};
