#pragma once
// A run set up for the property-set tests: an empty model file exported in
// one FileVersion with the property options given, plus makers of the IFC
// instances the descriptions are matched against.

#include <string>

#include "src/structure/structure_run.h"

namespace WQ_IFCEXPORT::testing {

struct PropertyOptions {
  int fileVersion = 4;
  bool commonPropertySets = false;
  bool schedules = false;
  bool baseQuantities = false;
  // The user-defined property-set file; none (option off) when empty.
  std::string userDefinedFile = "";
};

class PropertiesRun {
 public:
  explicit PropertiesRun(const PropertyOptions& options = {});

  VkDAI::Model& model() const { return *m_run.model(); }
  const StructureRun& run() const { return m_run; }
  const VkDAI::Entity* entity(const char* name) const;
  // An appended instance of the entity with the ObjectType, when given.
  VkDAIObjectId instance(const char* entity, const char* objectType = nullptr) const;
  // An appended IfcPropertySingleValue of that Name (none for an empty one).
  VkDAIObjectId property(const char* name) const;
  std::string name(const VkDAIObjectId& instance) const { return m_run.text(instance, "Name"); }
  const std::wstring& printed() const { return m_run.printed(); }

 private:
  StructureRun m_run;
};

}  // namespace WQ_IFCEXPORT::testing
