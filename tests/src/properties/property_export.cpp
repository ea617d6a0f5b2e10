/*
 * Runs a whole export of a JSON model in the constructor, then answers questions about the result.
 * The constructor sets options and definition files first, then sets up the run, lets the caller
 * step in, and exports the elements. The readers go from an element id to its IFC instance, from
 * there to its property sets, and from a set to its properties as STEP text. That text comes from
 * one in-memory copy of the written file, which is kept between reads.
 */
#include "src/properties/property_export.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "hv/vk_hv_database.h"
#include "hv/vk_hv_element.h"
#include "ifc/element_instance_registry.h"
#include "ifctools/vk_ifc_psdqto.h"
#include "kernel/vk_rx_object_impl.h"
#include "kernel/vk_stream_buf.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT::testing {

namespace fs = std::filesystem;

PropertyExport::PropertyExport(const std::string& sections,
                               const std::function<void(IfcProperties&)>& options,
                               const DefinitionFiles& definitions, const std::function<void()>& afterSetUp)
    : m_run(modelText(sections)) {
  if (options) options(m_run.options());
  if (!definitions.empty()) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("wq-property-export-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const VkSharedPtr<PSDQTO> store(new PSDQTO());
    for (const auto& [name, text] : definitions) {
      // The temporary stream is destroyed at the end of this statement, which closes the file, so
      // the import on the next line reads the full text.
      std::ofstream(folder / name) << text;
      store->importFromXML((folder / name).string().c_str());
    }
    fs::remove_all(folder);
    m_run.exporter().setDefinitions(store);
  }
  m_run.setUp();
  if (afterSetUp) afterSetUp();
  m_run.runAfterSetUp();
}

VkDAIObjectId PropertyExport::product(long long elementId) {
  return getExportedElementRegistry().find(m_run.database().getObjectId(elementId, false));
}

std::optional<CalculatedValue> PropertyExport::calculate(const PropertyCalculator& calculator,
                                                         long long elementId, const wchar_t* property) {
  const VkHvElementPtr element = m_run.database().getObjectId(elementId, false).openAs<VkHvElement>();
  EXPECT_TRUE(element) << elementId;
  const ParameterName name(property), override(VkString(L"Pset_Test.") + property);
  CalculationRequest request(name, override);
  request.file = &model();
  request.element = element.get();
  return calculator.calculate(request);
}

void PropertyExport::expectReal(const PropertyCalculator& calculator, long long elementId,
                                const wchar_t* property, std::optional<double> expected, double tolerance,
                                const std::string& what) {
  const std::optional<CalculatedValue> value = calculate(calculator, elementId, property);
  // ASSERT returns from this method on a mismatch, so the value below is read only when there is
  // one.
  ASSERT_EQ(value.has_value(), expected.has_value()) << what;
  if (expected) {
    // With a tolerance of 1e-6, an expected 200 may be off by 2e-4, while an expected 0.5 may
    // still be off by 1e-6.
    EXPECT_NEAR(value->getDoubleValue(), *expected, tolerance * std::max(1.0, std::fabs(*expected))) << what;
  }
}

std::string PropertyExport::record(const VkDAIObjectId& id) {
  // Written again when instances were made since the last write.
  if (m_step.empty() || m_written != model().instanceCount()) {
    auto stream = VkMemoryStreamBuf::createObject();
    EXPECT_EQ(m_run.file().writeFile(VkStreamBufPtr(stream.get())), eOk);
    m_step = stream->data();
    m_written = model().instanceCount();
  }
  // The leading line break and the closing equals sign make the key match a whole record number:
  // for handle 12 it finds neither #112= nor #123=, nor a reference to #12 inside another record.
  const std::string key = "\n#" + std::to_string(id.getHandle()) + "=";
  const std::size_t start = m_step.find(key);
  if (start == std::string::npos) return {};
  const std::size_t end = m_step.find(";\n", start + key.size());
  return m_step.substr(start + key.size(), end - start - key.size());
}

std::map<std::string, VkDAIObjectId> PropertyExport::setsOf(const VkDAIObjectId& object) {
  std::vector<VkDAIObjectId> sets;
  for (const VkDAIObjectId& relation : m_run.instances("IfcRelDefinesByProperties")) {
    for (const VkDAIObjectId& related : m_run.refs(relation, "RelatedObjects")) {
      if (related == object) sets.push_back(m_run.ref(relation, "RelatingPropertyDefinition"));
    }
  }
  // Relations are searched for whatever object is given, but this attribute is looked up first
  // because only some entities have it, type objects for example.
  if (m_run.open(object)->getInstanceType()->findAttribute("HasPropertySets") >= 0) {
    for (const VkDAIObjectId& set : m_run.refs(object, "HasPropertySets")) sets.push_back(set);
  }
  std::map<std::string, VkDAIObjectId> byName;
  for (const VkDAIObjectId& set : sets) {
    const std::string name = m_run.text(set, "Name");
    EXPECT_TRUE(byName.emplace(name, set).second) << "two sets named " << name;
  }
  return byName;
}

std::map<std::string, std::string> PropertyExport::propertiesOf(const VkDAIObjectId& set) {
  std::map<std::string, std::string> properties;
  // Other definitions related in the same way, such as an IfcElementQuantity, have no
  // HasProperties and give an empty map.
  if (set.isNull() || m_run.entityName(set) != "IfcPropertySet") return properties;
  for (const VkDAIObjectId& property : m_run.refs(set, "HasProperties")) {
    const std::string name = m_run.text(property, "Name");
    EXPECT_TRUE(properties.emplace(name, record(property)).second) << "two properties named " << name;
  }
  return properties;
}

std::map<std::string, std::string> PropertyExport::propertiesOf(const VkDAIObjectId& object,
                                                                const std::string& setName) {
  const std::map<std::string, VkDAIObjectId> sets = setsOf(object);
  const auto found = sets.find(setName);
  return found == sets.end() ? std::map<std::string, std::string>() : propertiesOf(found->second);
}

}  // namespace WQ_IFCEXPORT::testing
