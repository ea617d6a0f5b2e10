#include "selection/exportability.h"

#include <optional>

#include "dai/vk_dai_model.h"
#include "dai/vk_dai_schema.h"
#include "hv/vk_hv_group.h"
#include "hv/vk_hv_mep.h"
#include "hv/vk_hv_spatial.h"
#include "ifc/class_names.h"
#include "run/export_context.h"
#include "selection/element_class.h"
#include "selection/entity_type_rules.h"
#include "selection/mapped_class.h"

namespace WQ_IFCEXPORT {

namespace {

constexpr int kExport = 1;
constexpr int kDoNotExport = 2;
constexpr int kDecideByClass = 3;

bool isExcluded(const VkDAI::Entity* entity) {
  return exportContext()->getExcludedTypes().count(entity) != 0;
}

// The entity the element (or its type) asks to be exported as, read once
// though both the class check and the exclusion of that entity want it.
class ExportAsEntity {
 public:
  explicit ExportAsEntity(const VkHvElement& element) : m_element(element) {}
  const VkDAI::Entity* get() {
    if (!m_entity) m_entity = getExportAsEntityType(&m_element, "IfcRoot").getEntity();
    return *m_entity;
  }

 private:
  const VkHvElement& m_element;
  std::optional<const VkDAI::Entity*> m_entity;
};

// The class an element without one is taken as; null for the others.
const char* impliedClassName(const VkHvElement& element) {
  if (element.isKindOf(VkHvAreaMeasureElem::desc()) || element.isKindOf(VkHvElementGroup::desc()))
    return "IfcGroup";
  if (element.isKindOf(VkHvRbsElectricalSystem::desc())) return "IfcSystem";
  return nullptr;
}

bool isClassExportable(const VkDAI::Model& model, const VkHvElement& element, bool openingsAdmitted,
                       const MappedClass& mapped, ExportAsEntity& exportAs) {
  // The mapped class's record is read where it is kept, not copied.
  std::optional<EntityTypeInfo> impliedInfo;
  if (mapped.className().isEmpty()) {
    const char* implied = impliedClassName(element);
    if (!implied) return false;
    impliedInfo = entityTypeInfoFromClassName(&model, implied);
  } else if (mapped.className().iEquals("Default")) {
    return true;
  }
  const EntityTypeInfo& info = impliedInfo ? *impliedInfo : mapped.classEntity();
  if (info.isNull()) return false;
  if (!openingsAdmitted && info.getEntity() == model.underlyingSchema()->entity(VkIfc::kIfcOpeningElement))
    return false;
  // The entity the element is written as decides: a proxy that its
  // structural role makes a beam or column is kept when only proxies are
  // excluded, and a category class gives way to the element's (or its
  // type's) export-as class, which getElementExportability checks.
  if (exportAs.get()) return true;
  const EntityTypeInfo written = adjustProxyByStructuralType(model, element, info);
  return !isExcluded(written.getEntity() ? written.getEntity() : written.getTypeEntity());
}

}  // namespace

int getExportToIfcSetting(const VkHvElement& element, const VkHvElement* type) {
  int own = 0;
  if (element.getParam(VkHv::BuiltInParameter::kIfcExportElement, own) == eOk && own != 0) return own;
  int byType = 0;
  if (!type || type->getParam(VkHv::BuiltInParameter::kIfcExportElementType, byType) != eOk)
    return kDecideByClass;
  return byType == kExport || byType == kDoNotExport ? byType : kDecideByClass;
}

int getElementExportability(const VkDAI::Model& model, const VkHvElement& element, bool openingsAdmitted,
                            const MappedClass& mapped) {
  const VkHvElementPtr type = element.getTypeID().openAs<VkHvElement>();
  const int setting = getExportToIfcSetting(element, type.get());
  if (setting != kDecideByClass) return setting == kExport ? 1 : 0;
  ExportAsEntity exportAs(element);
  if (!isClassExportable(model, element, openingsAdmitted, mapped, exportAs)) return 0;
  return exportAs.get() && isExcluded(exportAs.get()) ? 0 : 1;
}

int getElementExportability(const VkDAI::Model& model, const VkHvElement& element, bool openingsAdmitted) {
  return getElementExportability(model, element, openingsAdmitted, MappedClass(model, element));
}

bool isElementKindExportable(const VkDAI::Model& model, const VkHvElement& element, bool openingsAdmitted,
                             const MappedClass& mapped) {
  return getElementExportability(model, element, openingsAdmitted, mapped) != 0;
}

bool isElementKindExportable(const VkDAI::Model& model, const VkHvElement& element, bool openingsAdmitted) {
  return isElementKindExportable(model, element, openingsAdmitted, MappedClass(model, element));
}

bool isClassExportable(const VkDAI::Model& model, const VkHvElement& element, bool openingsAdmitted) {
  ExportAsEntity exportAs(element);
  return isClassExportable(model, element, openingsAdmitted, MappedClass(model, element), exportAs);
}

}  // namespace WQ_IFCEXPORT
