#pragma once
// The command context the host gives a command: its console input and output
// and the database loaded from the model file, if any; it keeps the result
// the command reports, which becomes the host's exit code.

#include "kernel/vk_ed_command.h"

class HostCommandContext : public VkEdCommandContext {
 public:
  HostCommandContext(VkEdUserIO* io, VkRxObject* database) : m_io(io), m_database(database) {}
  VkEdUserIO* userIO() override { return m_io; }
  VkRxObject* baseDatabase() override { return m_database; }
  void reportResult(int code) override { m_result = code; }
  int result() const { return m_result; }

 private:
  VkEdUserIO* m_io;
  VkRxObject* m_database;
  int m_result = 0;
};
