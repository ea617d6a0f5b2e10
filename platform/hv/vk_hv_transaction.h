#pragma once
// A transaction groups changes to a database: start() opens it, commit()
// keeps the changes, and a transaction that ends without commit (abort(), or
// its destruction) undoes the changes registered with it. Changes register
// an undo step through addUndo; the database's setters do not, so only the
// changes a caller wraps can be undone.

#include <functional>
#include <vector>

#include "hv/vk_hv_database.h"

class VkHvTransaction {
 public:
  explicit VkHvTransaction(VkHvDatabase* db) : m_db(db) {}
  VkHvTransaction(const VkHvTransaction&) = delete;
  VkHvTransaction& operator=(const VkHvTransaction&) = delete;
  ~VkHvTransaction() { abort(); }

  // Throws VkError(eNotApplicable) when the transaction is open already.
  void start();
  void commit();
  void abort();
  bool isStarted() const { return m_started; }
  VkHvDatabase* database() const { return m_db; }
  // Remembers how to undo one change; throws VkError(eNotApplicable) when the transaction is not open.
  void addUndo(std::function<void()> undo);

 private:
  VkHvDatabase* m_db;
  bool m_started = false;
  std::vector<std::function<void()>> m_undo;
};
