/*
 * Reads parameter values from an element by id, turning to its type when the element's own read
 * yields nothing usable, and scans the element's parameter set for its thickness and materials.
 * The scans and the look-up of a single parameter element share one helper, which reaches a
 * built-in parameter through the element's database.
 */
#include "ifc/parameter_by_id.h"

#include "hv/vk_hv_database.h"

namespace WQ_IFCEXPORT {
namespace {

// A built-in number serves directly as the handle of its parameter element; null when the element
// has no database.
VkSmartPtr<VkHvParamElem> builtInParameterElement(const VkHvElement& element,
                                                  VkHv::BuiltInParameter::Enum id) {
  const VkHvDatabase* db = element.getDatabase();
  return db ? db->getObjectId(static_cast<VkHvHandle>(id), false).openAs<VkHvParamElem>() : nullptr;
}

// Calls visit(parameterElement) for the element's built-in parameters, then
// (with users) its user parameters, skipping those that open to nothing.
template <class Visit>
void forEachParameter(const VkHvElement& element, bool users, Visit visit) {
  VkHvParameterSet set;
  element.getParameterSet(set);
  for (const VkHv::BuiltInParameter::Enum id : set.getBuiltInParamsIterator()) {
    if (const auto parameter = builtInParameterElement(element, id)) visit(parameter);
  }
  if (!users) return;
  for (const VkHvObjectId& id : set.getUserParamsIterator()) {
    if (const auto parameter = id.openAs<VkHvParamElem>()) visit(parameter);
  }
}

}  // namespace

VkResult getParameterDoubleByIdOrType(const VkHvElement* element, const VkHvObjectId& parameterId,
                                      double& value) {
  value = 0.0;
  if (!element) return eInvalidObjectId;
  const VkResult result = element->getParam(parameterId, value);
  // A successful read of 0.0 counts as the element's value, so only a failed read goes on to the
  // type.
  if (result == eOk) return eOk;
  const auto type = element->getTypeID().openAs<VkHvElement>();
  return type ? type->getParam(parameterId, value) : result;
}

VkResult getParameterTextOrType(const VkHvElement* element, const VkHvObjectId& parameterId,
                                VkString& value) {
  value.empty();
  if (!element) return eNullElement;
  if (element->getParamValueAsString(parameterId, value) == eOk && !value.isEmpty()) return eOk;
  const auto type = element->getTypeID().openAs<VkHvElement>();
  if (!type) return eInvalidInput;
  return type->getParamValueAsString(parameterId, value);
}

VkResult getElementIdParameterOrType(const VkHvElement& element, VkHv::BuiltInParameter::Enum parameter,
                                     VkHvObjectId& value) {
  value = VkHvObjectId::kNull;
  const VkResult result = element.getParam(parameter, value);
  if (result == eOk && !value.isNull()) return eOk;
  if (element.getTypeID().isNull()) return eMissingValue;
  const auto type = element.getTypeID().openAs<VkHvElement>();
  // When the type id does not open, the element's own result comes back, which is eOk if its value
  // was merely null; callers must test value as well.
  return type ? type->getParam(parameter, value) : result;
}

VkSmartPtr<VkHvParamElem> findParameterElementById(const VkHvElement& element,
                                                   const VkHvObjectId& parameterId) {
  // Asked per property: a look at the element's own parameters, not a copy
  // of their set.
  const VkHvHandle handle = parameterId.getHandle();
  if (!element.hasParam(handle)) return nullptr;
  // Negative handles are built-in numbers, so -1001125 would be resolved through the database and
  // not compared as a user parameter id.
  if (handle < 0) return builtInParameterElement(element, static_cast<VkHv::BuiltInParameter::Enum>(handle));
  // A user parameter is the element's only under its own database's id.
  const VkHvDatabase* db = element.getDatabase();
  return db && db->getObjectId(handle, false) == parameterId ? parameterId.openAs<VkHvParamElem>() : nullptr;
}

// A null parameter or one without a definition gives false, which getElementThickness relies on
// when a built-in number opens to nothing.
bool hasParameterTypeId(const VkHvParamElem* parameter, const VkHvTypeId& typeId) {
  const VkHvParamDef* def = parameter ? parameter->getParamDef() : nullptr;
  return def && def->getTypeId() == typeId;
}

double getElementThickness(const VkHvElement& element) {
  VkHvParameterSet set;
  element.getParameterSet(set);
  for (const VkHv::BuiltInParameter::Enum id : set.getBuiltInParamsIterator()) {
    const auto parameter = builtInParameterElement(element, id);
    double value = 0.0;
    // The first family thickness that reads successfully ends the search, even at 0.0, and the
    // caption scan below is then not reached.
    if (hasParameterTypeId(parameter.get(), VkHvParameterTypeId::kFamilyThicknessParam) &&
        element.getParam(id, value) == eOk) {
      return value;
    }
  }
  double thickness = 0.0;
  forEachParameter(element, true, [&](const VkSmartPtr<VkHvParamElem>& parameter) {
    const VkHvParamDef* def = parameter->getParamDef();
    double value = 0.0;
    // Starting from 0.0, zero and negative values never qualify, and a later value must exceed the
    // best by more than 1e-10: readings of 0.2, 0.3 and 0.1 give 0.3.
    if (def && def->getCaption().iEquals(L"Thickness") &&
        element.getParam(parameter->objectId(), value) == eOk && value > thickness + 1e-10) {
      thickness = value;
    }
  });
  return thickness;
}

VkArray<VkHvObjectId> getMaterialParameterIds(const VkHvElement& element) {
  VkArray<VkHvObjectId> ids;
  forEachParameter(element, false, [&](const VkSmartPtr<VkHvParamElem>& parameter) {
    const VkHvParamDef* def = parameter->getParamDef();
    if (!def || (def->getGroupTypeId() != VkHvGroupTypeId::kMaterials &&
                 def->getParameterTypeId() != VkHvSpecTypeId::Reference::kMaterial)) {
      return;
    }
    VkHvObjectId material;
    // Each successful read is appended as it is: a null id is kept, and two parameters holding the
    // same material give two entries.
    if (element.getParam(parameter->objectId(), material) == eOk) ids.append(material);
  });
  return ids;
}

}  // namespace WQ_IFCEXPORT
