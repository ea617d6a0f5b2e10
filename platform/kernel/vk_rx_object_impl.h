#pragma once
// Reference-counting implementations of the VkRxObject interface.
//
// VkRxObjectImpl<T, I> is a heap object of class T whose count starts at 1 and
// which deletes itself when the count drops to 0; createObject hands it out as
// a VkSmartPtr<I>. VkStaticRxObject<T> is an object that lives elsewhere (on
// the stack, embedded in another object, static): its counting does nothing.

#include <atomic>
#include <utility>

#include "kernel/vk_rx_object.h"

template <class T, class TInterface = T>
class VkRxObjectImpl : public T {
 public:
  template <class... Args>
  explicit VkRxObjectImpl(Args&&... args) : T(std::forward<Args>(args)...) {}

  void addRef() override { m_refs.fetch_add(1, std::memory_order_relaxed); }
  void release() override {
    if (m_refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  long numRefs() const override { return m_refs.load(std::memory_order_relaxed); }

  template <class... Args>
  static VkSmartPtr<TInterface> createObject(Args&&... args) {
    return VkSmartPtr<TInterface>(static_cast<TInterface*>(new VkRxObjectImpl(std::forward<Args>(args)...)),
                                  kVkRxObjAttach);
  }

 private:
  std::atomic<long> m_refs{1};
};

template <class T>
class VkStaticRxObject : public T {
 public:
  template <class... Args>
  explicit VkStaticRxObject(Args&&... args) : T(std::forward<Args>(args)...) {}

  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }
};
