/*
 * Finds the schema entity behind an IFC class name. Two of the lookups share one preparation: the
 * "Type" suffix is cut, the rename table is applied for the schema's side of IFC4, and the result
 * is looked up. One of them falls back to a proxy, while the other returns null so that a caller
 * can tell a bad mapping. The third lookup takes the name as given and climbs from an abstract
 * entity to an instantiable one.
 */
#include "ifc/class_names.h"

#include <string>

#include "dai/vk_dai_entity.h"
#include "dai/vk_dai_model.h"
#include "run/export_context.h"

namespace WQ_IFCEXPORT {

namespace {

struct Rename {
  bool beforeIfc4;
  std::string_view className;
  // May or may not end in "Type", so a caller that needs the occurrence name has to cut the suffix
  // again.
  const char* handedOn;
};

// Compared without regard to case, after a "Type" suffix is removed.
constexpr Rename kRenames[] = {
    {true, "IfcBurner", "IfcGasTerminalType"},
    {true, "IfcElectricDistributionBoard", "IfcElectricDistributionPoint"},
    {false, "IfcGasTerminal", "IfcBurnerType"},
    {false, "IfcElectricDistributionPoint", "IfcElectricDistributionBoardType"},
    {false, "IfcElectricHeater", "IfcSpaceHeaterType"},
};

// The climb ends at these: above them lie no entities an element is exported as.
constexpr std::string_view kClimbStops[] = {"IfcProduct", "IfcTypeProduct", "IfcGroup", "IfcProject"};

bool isClimbStop(const VkDAI::Entity* entity) {
  for (std::string_view stop : kClimbStops) {
    if (isEntityNamed(entity, stop)) return true;
  }
  return false;
}

bool endsWithType(std::string_view name) {
  // The length test comes first because size() - 4 would wrap around for a shorter name and substr
  // would throw.
  return name.size() >= 4 && vkICompare(name.substr(name.size() - 4), std::string_view("Type")) == 0;
}

bool startsWithIfc(std::string_view name) {
  return name.size() >= 3 && vkICompare(name.substr(0, 3), std::string_view("Ifc")) == 0;
}

// The name a class name (without its "Type" suffix) is handed on as in a
// schema before IFC4 or from it on.
VkAnsiString handedOnName(std::string_view base, bool beforeIfc4) {
  // One pass only, with no chaining: "IfcBurner" becomes "IfcGasTerminalType" before IFC4 and
  // stays as it is from IFC4 on.
  for (const Rename& rename : kRenames) {
    if (rename.beforeIfc4 == beforeIfc4 && vkICompare(base, rename.className) == 0) return rename.handedOn;
  }
  return VkAnsiString(base);
}

}  // namespace

const VkDAI::Entity* resolveInstantiableEntity(const VkDAI::Model* model, std::string_view name) {
  if (!model) return nullptr;
  const VkDAI::Entity* entity = model->getEntityDefinition(name);
  if (!entity || entity->isInstantiable()) return entity;
  for (const VkDAI::Entity* at = entity;;) {
    const VkArray<const VkDAI::Entity*> supertypes = at->supertypes();
    if (supertypes.isEmpty()) return nullptr;
    for (const VkDAI::Entity* supertype : supertypes) {
      // Tested before isInstantiable, since IfcGroup and IfcProject can be instantiated and would
      // otherwise be returned. In IFC2X3, IfcBuildingElement climbs to the abstract IfcElement,
      // meets IfcProduct and gives null.
      if (isClimbStop(supertype)) return nullptr;
      if (supertype->isInstantiable()) return supertype;
    }
    at = supertypes.first();
  }
}

bool isEntityNamed(const VkDAI::Entity* entity, std::string_view name) {
  return entity && vkICompare(entity->name().view(), name) == 0;
}

EntityTypeInfo entityTypeInfoFromClassName(const VkDAI::Model* model, const VkAnsiString& className) {
  EntityTypeInfo info;
  const std::string_view name = className.view();
  if (startsWithIfc(name)) {
    const std::string_view base = endsWithType(name) ? name.substr(0, name.size() - 4) : name;
    info.setFromClassName(model, handedOnName(base, exportContext()->isBeforeIfc4()), VkAnsiString());
    if (info.isNull()) info.setFromClassName(model, "IfcBuildingElementProxy", VkAnsiString());
  }
  // Set last and outside the branch, so that the found entity, the proxy and the null record all
  // carry it.
  info.setPredefinedType("NOTDEFINED");
  return info;
}

const VkDAI::Entity* findMappedEntity(const VkDAI::Model& model, const VkAnsiString& className) {
  const std::string_view name = className.view();
  if (!startsWithIfc(name)) return nullptr;
  // The schema is read from the model itself, not from the export context; any name other than
  // IFC2X3 counts as IFC4 or later.
  const bool beforeIfc4 = model.underlyingSchemaName().iEquals("IFC2X3");
  // Kept in a named local because the views below point into its text.
  const VkAnsiString handedOn =
      handedOnName(endsWithType(name) ? name.substr(0, name.size() - 4) : name, beforeIfc4);
  const std::string_view handed = handedOn.view();
  const std::string_view occurrence = endsWithType(handed) ? handed.substr(0, handed.size() - 4) : handed;
  if (const VkDAI::Entity* entity = model.getEntityDefinition(occurrence)) return entity;
  // For "IfcBurner" in IFC2X3 the occurrence is "IfcGasTerminal", which that schema lacks, so
  // "IfcGasTerminalType" is found here.
  return model.getEntityDefinition(std::string(occurrence) + "Type");
}

}  // namespace WQ_IFCEXPORT
