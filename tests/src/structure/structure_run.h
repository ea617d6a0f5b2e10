#pragma once
// One export run of a model written as JSON text, driven phase by phase
// through the project structure's services, with readers of the IFC model it
// builds and of what it printed.

#include <string>

#include "dai/vk_dai_instance.h"
#include "dai/vk_ifc_file.h"
#include "hv/vk_hv_database.h"
#include "kernel/vk_array.h"
#include "module/vk_ifc_export_impl.h"
#include "run/export_state.h"
#include "run/ifc_properties.h"

namespace WQ_IFCEXPORT::testing {

// A model file of the given sections (JSON members after "units", each
// with its leading comma) in metres.
std::string modelText(const std::string& sections, const std::string& lengthUnit = "m");

class StructureRun {
 public:
  // The database of the model text; options at their defaults.
  explicit StructureRun(const std::string& model);
  ~StructureRun();
  StructureRun(const StructureRun&) = delete;
  StructureRun& operator=(const StructureRun&) = delete;

  IfcProperties& options() { return m_exporter->options(); }
  VkIfcExportImpl& exporter() { return *m_exporter; }
  VkHvDatabase& database() { return *m_database; }
  VkDAI::Model* model() const { return m_model.get(); }
  VkIfcFile& file() const { return *m_file; }

  // Creates the file and model of option FileVersion and runs phase 1;
  // what it prints is collected.
  void setUp();
  // Phase 2 and phase 7 as the run driver calls them.
  void exportSpatialElements();
  void createFinalRelations();
  // Every phase up to the final relations (the grids among them).
  void run();
  // Every phase after the set-up up to the final relations.
  void runAfterSetUp();
  const std::wstring& printed() const;

  // Instances of the entity (its subtypes excluded), in model order.
  VkArray<VkDAIObjectId> instances(const char* entity) const;
  VkDAIObjectId only(const char* entity) const;
  VkIfcInstancePtr open(const VkDAIObjectId& id) const;
  std::string entityName(const VkDAIObjectId& id) const;
  std::string text(const VkDAIObjectId& id, const char* attribute) const;
  // The occurrence's enumeration, or its type's when the occurrence leaves
  // it to its type.
  std::string kind(const VkDAIObjectId& occurrence, const char* attribute) const;
  double real(const VkDAIObjectId& id, const char* attribute) const;
  bool isSet(const VkDAIObjectId& id, const char* attribute) const;
  VkDAIObjectId ref(const VkDAIObjectId& id, const char* attribute) const;
  VkArray<VkDAIObjectId> refs(const VkDAIObjectId& id, const char* attribute) const;
  VkArray<double> reals(const VkDAIObjectId& id, const char* attribute) const;
  VkArray<int> ints(const VkDAIObjectId& id, const char* attribute) const;
  VkArray<std::string> texts(const VkDAIObjectId& id, const char* attribute) const;
  // The coordinates of a point.
  VkArray<double> coordinates(const VkDAIObjectId& point) const;

 private:
  VkSmartPtr<VkIfcExportImpl> m_exporter;
  // The run's own references: the export-wide state holds the latest run's
  // only, and two runs may live side by side.
  VkSmartPtr<VkHvDatabase> m_database;
  VkIfcFilePtr m_file;
  VkDAI::ModelPtr m_model;
};

}  // namespace WQ_IFCEXPORT::testing
