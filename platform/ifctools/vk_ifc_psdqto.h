#pragma once
// PSDQTO: the store of property-set and quantity-set definitions read from
// the XML definition files of the definition folders (one definition per
// file). The definitions are instances of the store's own model (see
// vk_ifc_definition_schema.h), read attribute by attribute through the IFC
// library. The store answers which definitions apply to an IFC instance: those
// whose applicable classes name the instance's entity or one of its
// supertypes, with a predefined type ("IfcWall/SHEAR") when one is named; a
// definition of a type-driven template also applies to the type entity of
// each class it names ("IfcWallType" for "IfcWall").
//
// The files are outside input and read accordingly: nothing is fetched from
// the network, a document type declaration (and with it every entity
// declaration) refuses the file, no entity is expanded, and a file larger
// than kMaxDefinitionFileSize is not read. A file that is refused is
// skipped with a message naming it on the IFC library's console; the store
// keeps what the other files gave.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "dai/vk_dai_instance.h"
#include "dai/vk_dai_model.h"
#include "kernel/vk_array.h"

struct VkIfcParsedDefinitionFile;

class PSDQTO {
 public:
  // The definition files are a few dozen kilobytes; a file beyond this is
  // not one.
  static constexpr std::size_t kMaxDefinitionFileSize = 4u << 20;

  PSDQTO();
  PSDQTO(const PSDQTO&) = delete;
  PSDQTO& operator=(const PSDQTO&) = delete;

  // Imports one definition file; false, with a message, when it was skipped.
  bool importFromXML(const char* path);
  // Imports the files as importFromXML would one after the other (the same
  // definitions in the same order, the same messages), parsing them on
  // worker threads meanwhile.
  void importFromXML(const std::vector<std::string>& paths);
  // Every file offered to importFromXML, in order, whether it was kept or
  // skipped.
  const std::vector<std::string>& importedFiles() const { return m_files; }

  // Fills ids with the property-set (quantity-set) definitions that apply to
  // the instance, in import order; false when none does. The definitions an
  // entity may take are gathered on its first instance and kept until the
  // next import: the store is asked for every instance of an export. Not to
  // be asked from two threads at once.
  bool getApplicablePSD(const VkDAI::ApplicationInstance& instance, VkArray<VkDAIObjectId>& ids) const;
  bool getApplicableQTO(const VkDAI::ApplicationInstance& instance, VkArray<VkDAIObjectId>& ids) const;

  // The model holding the definitions.
  VkDAI::Model& definitions() const { return *m_model; }

 private:
  struct Applicability {
    VkDAIObjectId definition;
    // Upper case; empty for every predefined type.
    std::string predefinedType;
  };
  // Entity name in lower case to the definitions that apply to it.
  using ByEntityName = std::map<std::string, std::vector<Applicability>>;
  // What an entity may take: the applicabilities of it and its supertypes.
  // Without a predefined type among them every instance takes the same
  // definitions, kept in always. With one, the instances of a predefined
  // type (but a user-defined one, which also depends on the names the user
  // gave) take the same definitions too, kept by the type's literal index
  // (one past it, 0 for an instance without one) once the first of them has
  // asked. Where the entity keeps its predefined type is found once, so an
  // instance's literal is read where it is stored rather than by name.
  struct EntityApplicability {
    std::vector<Applicability> candidates;
    bool dependsOnPredefinedType = false;
    VkArray<VkDAIObjectId> always;
    int predefinedTypePosition = -1;
    const VkDAI::EnumerationType* predefinedTypes = nullptr;
    int userDefinedLiteral = -1;
    std::vector<std::optional<VkArray<VkDAIObjectId>>> byPredefinedType;
  };
  struct ApplicabilityIndex {
    ByEntityName byName;
    mutable std::unordered_map<const VkDAI::Entity*, EntityApplicability> byEntity;
  };

  bool adopt(const std::string& path, const VkIfcParsedDefinitionFile& parsed);
  void index(const VkDAIObjectId& definition, ApplicabilityIndex& into);
  EntityApplicability& applicabilityOf(const ApplicabilityIndex& index, const VkDAI::Entity* entity) const;
  bool findApplicable(const ApplicabilityIndex& index, const VkDAI::ApplicationInstance& instance,
                      VkArray<VkDAIObjectId>& ids) const;

  VkDAI::ModelPtr m_model;
  std::vector<std::string> m_files;
  ApplicabilityIndex m_propertySets;
  ApplicabilityIndex m_quantitySets;
};
