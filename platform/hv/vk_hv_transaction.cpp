/*
 * Keeps a stack of undo steps: abort() runs them, commit() drops them.
 */
#include "hv/vk_hv_transaction.h"

#include "kernel/vk_error.h"

void VkHvTransaction::start() {
  if (m_started) throw VkError(eNotApplicable, L"The transaction is open already");
  m_started = true;
}

void VkHvTransaction::commit() {
  m_undo.clear();
  m_started = false;
}

void VkHvTransaction::abort() {
  // Newest first, since a later change may build on an earlier one: A, B is undone as B, A.
  for (auto it = m_undo.rbegin(); it != m_undo.rend(); ++it) (*it)();
  m_undo.clear();
  m_started = false;
}

void VkHvTransaction::addUndo(std::function<void()> undo) {
  if (!m_started) throw VkError(eNotApplicable, L"The transaction is not open");
  m_undo.push_back(std::move(undo));
}
