#pragma once
// The classification of a run as the user gave it in the options: the
// classification's name, edition, source (publisher), edition date,
// documentation location, and the names of the parameters that hold the
// classification codes (one text, split by its reader).

#include <cstdint>

#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

class ClassificationInfo {
 public:
  void setName(const VkString& name) { m_name = name; }
  void setEdition(const VkString& edition) { m_edition = edition; }
  void setSource(const VkString& source) { m_source = source; }
  // A packed time stamp; 0 for none.
  void setEditionDate(std::int64_t date) { m_editionDate = date; }
  void setLocation(const VkString& location) { m_location = location; }
  void setFieldNames(const VkString& fieldNames) { m_fieldNames = fieldNames; }

  const VkString& name() const { return m_name; }
  const VkString& edition() const { return m_edition; }
  const VkString& source() const { return m_source; }
  std::int64_t editionDate() const { return m_editionDate; }
  const VkString& location() const { return m_location; }
  const VkString& fieldNames() const { return m_fieldNames; }

 private:
  VkString m_name;
  VkString m_edition;
  VkString m_source;
  std::int64_t m_editionDate = 0;
  VkString m_location;
  VkString m_fieldNames;
};

}  // namespace WQ_IFCEXPORT
