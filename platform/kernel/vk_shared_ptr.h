#pragma once
// VkSharedPtr owns a plain (not reference-counted) object together with a
// separate use counter; the object is deleted when the last holder lets go.
// It is not thread-safe: one run uses it from one thread.

#include <cstdint>
#include <utility>

template <class T>
class VkSharedPtr {
 public:
  VkSharedPtr() = default;
  explicit VkSharedPtr(T* object) : m_p(object), m_count(object ? new std::int32_t(1) : nullptr) {}
  VkSharedPtr(const VkSharedPtr& o) : m_p(o.m_p), m_count(o.m_count) {
    if (m_count) ++*m_count;
  }
  VkSharedPtr(VkSharedPtr&& o) noexcept
      : m_p(std::exchange(o.m_p, nullptr)), m_count(std::exchange(o.m_count, nullptr)) {}
  ~VkSharedPtr() { reset(); }
  VkSharedPtr& operator=(VkSharedPtr o) noexcept {
    std::swap(m_p, o.m_p);
    std::swap(m_count, o.m_count);
    return *this;
  }

  void reset() {
    if (m_count && --*m_count == 0) {
      delete m_p;
      delete m_count;
    }
    m_p = nullptr;
    m_count = nullptr;
  }
  T* get() const { return m_p; }
  T* operator->() const { return m_p; }
  T& operator*() const { return *m_p; }
  bool isNull() const { return m_p == nullptr; }
  explicit operator bool() const { return m_p != nullptr; }
  std::int32_t refCount() const { return m_count ? *m_count : 0; }

 private:
  T* m_p = nullptr;
  std::int32_t* m_count = nullptr;
};
