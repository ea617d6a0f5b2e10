/*
 * Holds a std::vector behind a shared pointer, where a null pointer stands for an array that never
 * had elements and costs no allocation. Const members read the vector directly. Changing members
 * go through own(), which first makes the buffer exclusive; only clear() handles sharing itself.
 * On a non-const array even a plain read with [] picks the writable overload and un-shares the
 * buffer.
 */
#pragma once
// VkArray is the platform's copy-on-write array: copies share one buffer
// until one of them changes, which then takes its own copy first. Reading an
// element outside the array throws VkError_InvalidIndex; a failed allocation
// while un-sharing throws VkError(eOutOfMemory).

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <new>
#include <vector>

#include "kernel/vk_error.h"

template <class T>
class VkArray {
 public:
  using value_type = T;
  using size_type = unsigned int;
  using const_iterator = typename std::vector<T>::const_iterator;
  using iterator = typename std::vector<T>::iterator;

  VkArray() = default;
  VkArray(std::initializer_list<T> items) : m_data(std::make_shared<std::vector<T>>(items)) {}
  explicit VkArray(std::vector<T> items) : m_data(std::make_shared<std::vector<T>>(std::move(items))) {}
  // An empty array with room for the given number of elements.
  explicit VkArray(size_type reserved) { reserve(reserved); }

  size_type size() const { return m_data ? static_cast<size_type>(m_data->size()) : 0; }
  size_type length() const { return size(); }
  bool isEmpty() const { return size() == 0; }
  bool empty() const { return isEmpty(); }

  const T& operator[](size_type i) const { return at(i); }
  const T& at(size_type i) const {
    if (i >= size()) throw VkError_InvalidIndex();
    return (*m_data)[i];
  }
  const T& getAt(size_type i) const { return at(i); }
  // The index is checked before own(), so a bad one causes no copy. Do not hold the reference
  // across a copy of the array: both would share the buffer, and a write through it would show in
  // both.
  T& at(size_type i) {
    if (i >= size()) throw VkError_InvalidIndex();
    return own()[i];
  }
  T& operator[](size_type i) { return at(i); }
  VkArray& setAt(size_type i, const T& v) {
    at(i) = v;
    return *this;
  }
  const T& first() const { return at(0); }
  const T& last() const {
    if (isEmpty()) throw VkError_InvalidIndex();
    return (*m_data)[size() - 1];
  }

  // Index of the new element.
  size_type append(const T& v) {
    own().push_back(v);
    return size() - 1;
  }
  size_type append(T&& v) {
    own().push_back(std::move(v));
    return size() - 1;
  }
  VkArray& append(const VkArray& other) {
    if (!other.isEmpty()) {
      // The temporary copy allows an array to be appended to itself, as insert may not take a
      // range from the vector it changes.
      const std::vector<T> copy(other.begin(), other.end());
      own().insert(own().end(), copy.begin(), copy.end());
    }
    return *this;
  }
  void push_back(const T& v) { append(v); }
  VkArray& insertAt(size_type i, const T& v) {
    // An index equal to the size is allowed and appends.
    if (i > size()) throw VkError_InvalidIndex();
    own().insert(own().begin() + i, v);
    return *this;
  }
  VkArray& removeAt(size_type i) {
    if (i >= size()) throw VkError_InvalidIndex();
    own().erase(own().begin() + i);
    return *this;
  }
  // On an empty array the index 0 is passed on, and removeAt throws for it.
  VkArray& removeLast() { return removeAt(size() == 0 ? 0 : size() - 1); }
  bool remove(const T& v) {
    size_type i;
    if (!find(v, i)) return false;
    removeAt(i);
    return true;
  }
  VkArray& clear() {
    // A shared buffer is simply let go, which spares copying elements only to erase them. An
    // exclusive one is emptied in place and keeps its capacity.
    if (m_data && m_data.use_count() > 1) {
      m_data.reset();
    } else if (m_data) {
      m_data->clear();
    }
    return *this;
  }
  VkArray& resize(size_type n) {
    own().resize(n);
    return *this;
  }
  VkArray& resize(size_type n, const T& v) {
    own().resize(n, v);
    return *this;
  }
  VkArray& reserve(size_type n) {
    own().reserve(n);
    return *this;
  }
  VkArray& reverse() {
    std::reverse(own().begin(), own().end());
    return *this;
  }

  bool contains(const T& v) const {
    size_type i;
    return find(v, i);
  }
  // Gives the first match at or after start. Without one, index is left untouched.
  bool find(const T& v, size_type& index, size_type start = 0) const {
    for (size_type i = start; i < size(); ++i) {
      if ((*m_data)[i] == v) {
        index = i;
        return true;
      }
    }
    return false;
  }

  // Without a buffer, begin and end both come from the same static vector, so they compare equal
  // and the loop does not run.
  const_iterator begin() const { return m_data ? m_data->cbegin() : emptyVector().cbegin(); }
  const_iterator end() const { return m_data ? m_data->cend() : emptyVector().cend(); }
  // Writable iteration un-shares the buffer first.
  iterator begin() { return own().begin(); }
  // The array must not be copied between begin() and end(): end() would then un-share again, and
  // the two iterators would belong to different buffers.
  iterator end() { return own().end(); }
  const T* asArrayPtr() const { return isEmpty() ? nullptr : m_data->data(); }
  const std::vector<T>& asVector() const { return m_data ? *m_data : emptyVector(); }

  // True when both arrays use one buffer (for tests of the sharing).
  bool sharesBufferWith(const VkArray& other) const { return m_data && m_data == other.m_data; }

  // Compares contents, so an array without a buffer equals one whose buffer is empty.
  friend bool operator==(const VkArray& a, const VkArray& b) { return a.asVector() == b.asVector(); }

 private:
  // The new vector is complete before m_data is assigned, so a failed allocation leaves the array
  // as it was.
  std::vector<T>& own() {
    try {
      if (!m_data) {
        m_data = std::make_shared<std::vector<T>>();
      } else if (m_data.use_count() > 1) {
        m_data = std::make_shared<std::vector<T>>(*m_data);
      }
    } catch (const std::bad_alloc&) {
      throw VkError(eOutOfMemory);
    }
    return *m_data;
  }
  static const std::vector<T>& emptyVector() {
    static const std::vector<T> kEmpty;
    return kEmpty;
  }

  std::shared_ptr<std::vector<T>> m_data;
};
