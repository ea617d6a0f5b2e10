#pragma once
// Lists that a writer fills for every element, kept between elements and
// lent to one writer at a time: the room they have grown to stays with them,
// so that a writer allocates none once they are large enough. A writer begun
// while another holds them finds nothing to borrow and starts from empty
// lists of its own.

#include <utility>

namespace WQ_IFCEXPORT {

// Lists: any movable type with clear().
template <class Lists>
class LentLists {
 public:
  explicit LentLists(Lists& kept) : m_kept(kept), m_lists(std::move(kept)) { m_lists.clear(); }
  LentLists(const LentLists&) = delete;
  LentLists& operator=(const LentLists&) = delete;
  // Handed back, with what they hold (the next borrower empties them).
  ~LentLists() { m_kept = std::move(m_lists); }

  Lists& operator*() { return m_lists; }
  Lists* operator->() { return &m_lists; }

 private:
  Lists& m_kept;
  Lists m_lists;
};

}  // namespace WQ_IFCEXPORT
