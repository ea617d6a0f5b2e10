#pragma once
// VkSmartPtr holds a reference to a VkRxObject: it adds a reference when it
// takes an object and releases it when it lets go. Building one from an object
// of another class casts through queryX and throws VkError_NotThatKindOfClass
// when the object is not of the required kind.

#include <cstddef>
#include <type_traits>
#include <utility>

#include "kernel/vk_rx_object.h"

enum VkRxObjMod { kVkRxObjAttach };

[[noreturn]] void vkThrowNotThatKindOfClass(const VkRxObject* object, const VkRxClass* expected);

template <class T>
class VkSmartPtr {
 public:
  VkSmartPtr() = default;
  VkSmartPtr(std::nullptr_t) {}
  VkSmartPtr(T* object) : m_p(object) { addRef(); }
  // Takes over a reference the caller already holds.
  VkSmartPtr(T* object, VkRxObjMod) : m_p(object) {}
  VkSmartPtr(const VkSmartPtr& other) : m_p(other.m_p) { addRef(); }
  VkSmartPtr(VkSmartPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}

  template <class U>
  VkSmartPtr(const VkSmartPtr<U>& other) {
    assign(other.get());
  }
  template <class U>
  VkSmartPtr(VkSmartPtr<U>&& other) {
    if constexpr (std::is_convertible_v<U*, T*>) {
      m_p = other.detach();
    } else {
      assign(other.get());
      other.release();
    }
  }
  // Casts any object to T; throws when it is not a T. Null stays null.
  template <class U,
            class = std::enable_if_t<!std::is_convertible_v<U*, T*> && std::is_base_of_v<VkRxObject, U>>>
  explicit VkSmartPtr(const U* object) {
    assign(object);
  }

  ~VkSmartPtr() { release(); }

  VkSmartPtr& operator=(const VkSmartPtr& other) {
    if (other.m_p != m_p) VkSmartPtr(other).swap(*this);
    return *this;
  }
  VkSmartPtr& operator=(VkSmartPtr&& other) noexcept {
    VkSmartPtr(std::move(other)).swap(*this);
    return *this;
  }
  VkSmartPtr& operator=(T* object) {
    VkSmartPtr(object).swap(*this);
    return *this;
  }
  VkSmartPtr& operator=(std::nullptr_t) {
    release();
    return *this;
  }

  T* get() const { return m_p; }
  T* operator->() const { return m_p; }
  T& operator*() const { return *m_p; }
  explicit operator bool() const { return m_p != nullptr; }
  bool isNull() const { return m_p == nullptr; }

  void release() {
    if (m_p) std::exchange(m_p, nullptr)->release();
  }
  // Gives up the reference without releasing it.
  T* detach() { return std::exchange(m_p, nullptr); }
  // Takes over a reference the caller already holds.
  void attach(T* object) {
    release();
    m_p = object;
  }
  void swap(VkSmartPtr& other) noexcept { std::swap(m_p, other.m_p); }

  friend bool operator==(const VkSmartPtr& a, const VkSmartPtr& b) { return a.m_p == b.m_p; }
  friend bool operator==(const VkSmartPtr& a, std::nullptr_t) { return a.m_p == nullptr; }
  friend bool operator==(const VkSmartPtr& a, const T* b) { return a.m_p == b; }

 private:
  void addRef() {
    if (m_p) m_p->addRef();
  }
  template <class U>
  void assign(const U* object) {
    if constexpr (std::is_convertible_v<U*, T*>) {
      m_p = const_cast<T*>(static_cast<const T*>(object));
      addRef();
    } else {
      if (!object) return;
      VkRxObject* cast = object->queryX(T::desc());
      if (!cast) vkThrowNotThatKindOfClass(object, T::desc());
      m_p = static_cast<T*>(cast);
    }
  }

  T* m_p = nullptr;
};

using VkRxObjectPtr = VkSmartPtr<VkRxObject>;
