#include "ifctools/vk_ifc_psdqto.h"

#include <filesystem>
#include <system_error>

bool PSDQTO::importFromXML(const char* path) {
  std::error_code ec;
  if (!path || !std::filesystem::is_regular_file(path, ec)) return false;
  m_files.emplace_back(path);
  return true;
}
