#pragma once
// Iterators over the database's tables. VkHvIterator is the polymorphic
// iterator the database hands out (owned by the caller); VkHvFilterIterator
// wraps another iterator and yields only the items a filter accepts.

#include <functional>
#include <memory>
#include <utility>

#include "kernel/vk_array.h"
#include "kernel/vk_smart_ptr.h"

template <class T>
class VkHvIterator {
 public:
  virtual ~VkHvIterator() = default;
  // The current item; only valid while done() is false.
  virtual T current() const = 0;
  // The current item lent rather than copied, valid until the iterator moves
  // or goes; null when the iterator has none to lend (current() then gives
  // it). A filter looks at every item it passes and keeps few, so it looks
  // at lent ones: a counted copy per item would cost an atomic update of
  // each element's count, twice.
  virtual const T* lendCurrent() const { return nullptr; }
  // True once the iterator has passed its last item.
  virtual bool done() const = 0;
  // Moves to the next item; true when an item is current afterwards.
  virtual bool step() = 0;
  // A new iterator of the same kind at the same position.
  virtual std::unique_ptr<VkHvIterator> clone() const = 0;
};

template <class T>
class VkHvFilterIterator : public VkHvIterator<T> {
 public:
  using Filter = std::function<bool(const T&)>;

  // Iterates a clone of the source (the source stays with its owner) and
  // stands on the first accepted item at or after the source's position.
  VkHvFilterIterator(const VkHvIterator<T>& source, Filter filter)
      : m_source(source.clone()), m_filter(std::move(filter)) {
    skipRejected();
  }

  T current() const override { return m_source->current(); }
  const T* lendCurrent() const override { return m_source->lendCurrent(); }
  bool done() const override { return m_source->done(); }
  bool step() override {
    m_source->step();
    skipRejected();
    return !m_source->done();
  }
  std::unique_ptr<VkHvIterator<T>> clone() const override {
    return std::make_unique<VkHvFilterIterator>(*m_source, m_filter);
  }

 private:
  void skipRejected() {
    while (!m_source->done() && !acceptsCurrent()) m_source->step();
  }
  bool acceptsCurrent() const {
    if (const T* lent = m_source->lendCurrent()) return m_filter(*lent);
    return m_filter(m_source->current());
  }

  std::unique_ptr<VkHvIterator<T>> m_source;
  Filter m_filter;
};

// A VkSmartPtr that holds no reference of its own, for lending an object
// that something else keeps alive to code that takes a VkSmartPtr by
// reference. Copies made from it count their references as usual.
template <class T>
class VkHvLentPtr {
 public:
  VkHvLentPtr() = default;
  VkHvLentPtr(const VkHvLentPtr&) = delete;
  VkHvLentPtr& operator=(const VkHvLentPtr&) = delete;
  ~VkHvLentPtr() { m_lent.detach(); }

  // The object as a VkSmartPtr, valid until the next lend or the end of this.
  const VkSmartPtr<T>& lend(T* object) {
    m_lent.detach();
    m_lent.attach(object);
    return m_lent;
  }

 private:
  VkSmartPtr<T> m_lent;
};

// Iterates the items of a VkArray (which it shares, so it sees a fixed list).
template <class T>
class VkHvArrayIterator : public VkHvIterator<T> {
 public:
  explicit VkHvArrayIterator(VkArray<T> items, unsigned int position = 0)
      : m_items(std::move(items)), m_position(position) {}
  T current() const override { return m_items[m_position]; }
  bool done() const override { return m_position >= m_items.size(); }
  bool step() override {
    if (!done()) ++m_position;
    return !done();
  }
  std::unique_ptr<VkHvIterator<T>> clone() const override {
    return std::make_unique<VkHvArrayIterator>(m_items, m_position);
  }

 private:
  VkArray<T> m_items;
  unsigned int m_position;
};
