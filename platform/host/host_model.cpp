#include "host/host_model.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <new>

#include "host/host_exit.h"
#include "hv/vk_hv_model_reader.h"
#include "kernel/vk_error.h"
#include "kernel/vk_rx_module.h"

namespace {

// What a file is when its first bytes show that it is no model file (an
// IFC file given where its model was meant, say); empty when it may be one,
// also when it does not open, which the reader then explains. Looking first
// keeps a raw parser message, and the reading of a device that never ends,
// from the user.
std::string foreignKind(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  char bytes[64] = {};
  in.read(bytes, sizeof bytes);
  const std::string head(bytes, static_cast<std::size_t>(in.gcount()));
  if (head.empty()) return in.eof() ? "an empty file" : std::string();
  if (head.starts_with("ISO-10303-21")) return "an IFC file (STEP)";
  if (head.starts_with("PK\x03\x04")) return "a zip archive";
  if (head.starts_with("\x89HDF")) return "an HDF5 file";
  const std::string_view text = head.starts_with("\xEF\xBB\xBF") ? std::string_view(head).substr(3) : head;
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  if (text[first] == '<') return "an XML file";
  if (text[first] != '{') return "a file that does not begin with a JSON object";
  return {};
}

}  // namespace

VkSmartPtr<VkHvDatabase> loadHostModel(const std::string& path, std::string_view verb) {
  const std::string kind = foreignKind(path);
  if (!kind.empty()) {
    throw HostError(kExitNoDatabase, path + " is " + kind +
                                         ", not a model file (vkhost reads the JSON model files that "
                                         "docs/model-format.md describes)");
  }
  const auto start = std::chrono::steady_clock::now();
  VkSmartPtr<VkHvDatabase> database;
  try {
    database = vkhvReadModelFile(VkString::fromUtf8(path));
  } catch (const VkError& e) {
    throw HostError(kExitNoDatabase, e.description().toUtf8());
  } catch (const std::bad_alloc&) {
    throw HostError(kExitNoDatabase, path + ": not enough memory to read the model");
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f", took.count());
  std::cerr << "vkhost " << verb << ": loaded " << database->elementCount() << " elements of " << path
            << " in " << seconds << " s\n";
  return database;
}

WQ_IFCEXPORT::VkIfcExportPtr createHostExporter() {
  const WQ_IFCEXPORT::IfcExportModulePtr module(vkrxDynamicLinker()->loadModule(L"WQ_IfcExport").get());
  // The platform's label utilities: category mapping files name categories by their labels.
  vkrxDynamicLinker()->loadModule(L"WQ_ExLabelUtils", true);
  return module->createExporter();
}
