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
// IFC file given where its model was meant, say); empty otherwise, also when
// the file does not open, which the reader then explains.
std::string foreignKind(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char bytes[16] = {};
  in.read(bytes, sizeof bytes);
  const std::string head(bytes, static_cast<std::size_t>(in.gcount()));
  if (head.starts_with("ISO-10303-21")) return "an IFC file (STEP)";
  if (head.starts_with("PK\x03\x04")) return "a zip archive";
  if (head.starts_with("\x89HDF")) return "an HDF5 file";
  const std::size_t first = head.find_first_not_of(" \t\r\n");
  if (first != std::string::npos && head[first] == '<') return "an XML file";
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
