/*
 * Turns the entries of a property set description into named IFC properties for one element.
 * createProperties walks the entries; for each, createProperty either joins combined parameters
 * into text or tries the sources in order, and createPropertyFromSource asks a source's parameter
 * before its calculator. The results are gathered under the name stored in the model, and an entry
 * that fails or yields nothing is left out. Two further functions build entries, one from a
 * parameter definition, whose storage and spec type decide the value type, and one from combined
 * parameter parts.
 */
#include "properties/property_creation.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "hv/vk_hv_spec_units.h"
#include "kernel/vk_error.h"
#include "properties/parameter_properties.h"
#include "properties/property_calculator.h"
#include "properties/simple_value_properties.h"
#include "run/fatal_errors.h"

namespace WQ_IFCEXPORT {

namespace {

using namespace PropertyValueTypes;
namespace S = VkHvSpecTypeId;

// The name a property was made with, read as the model stores it: no
// instance is opened for each property of each set, and a property named
// as its entry, as most are, takes the entry's stored name read back once.
VkString getPropertyInstanceName(const VkDAI::Model& file, const VkDAIObjectId& property,
                                 const PropertySetEntry& entry) {
  // The comparison is made on the stored UTF-8 text, so a string is converted only when the
  // property's name differs from the entry's.
  const std::string_view stored = file.storedText(property, VkIfc::kName);
  const PropertySetEntry::StoredName& own = entry.getStoredName();
  return stored == own.text ? own.readBack : VkString::fromUtf8(stored);
}

// The element a description's properties are made for, with the holders
// its parameters are read through: found once for all the entries, not
// once per entry and source.
struct PropertyTarget {
  // Without an element the holders stay empty, and createPropertyFromSource then skips parameter
  // reading. The pointers are borrowed and serve a single createProperties call.
  PropertyTarget(const IFCExtrusionCreationData* extrusion, const VkHvElement* element,
                 const VkHvElement* fallbackElement)
      : extrusion(extrusion),
        element(element),
        fallbackElement(fallbackElement),
        holders(element ? parameterHoldersOf(*element, fallbackElement) : ParameterHolders()) {}
  const IFCExtrusionCreationData* extrusion;
  const VkHvElement* element;
  const VkHvElement* fallbackElement;
  ParameterHolders holders;
};

// A parameter that gives nothing falls through to the calculator, but a VkError from the parameter
// leaves at once: neither this calculator nor later sources nor the preset property is tried for
// that entry.
VkDAIObjectId createPropertyFromSource(const PropertySource& source, const PropertySetEntry& entry,
                                       VkDAI::Model& file, const PropertySetDescription& description,
                                       const PropertyTarget& target) {
  if (source.isUsable() && target.element) {
    const VkDAIObjectId made = createPropertyFromParameter(
        file, target.holders, entry.getValueType(), entry.getSecondValueType(), entry.getKind(),
        entry.getName(), source.getParameterNames(description.getName()), source.getBuiltInParameter());
    if (!made.isNull()) return made;
  }
  // The calculator is asked even when the target has no element, so it may receive a null one.
  const PropertyCalculator* calculator = source.getCalculator();
  if (!calculator) return VkDAIObjectId();
  // The request keeps references to these names, so they must stay alive until calculateProperty
  // returns.
  const ParameterNames& names = entry.getNames(description.getName());
  CalculationRequest request(names.name, names.inSet);
  request.file = &file;
  request.extrusion = target.extrusion;
  request.element = target.element;
  request.fallbackElement = target.fallbackElement;
  request.valueType = entry.getValueType();
  request.kind = entry.getKind();
  return calculator->calculateProperty(request);
}

// For an entry of combined parameters the text of its parts; otherwise the
// first property a source yields (a usable source's parameter, then the
// source's calculator, asked with the override parameter "<set>.<entry>");
// the entry's preset property when none does. May raise VkError.
VkDAIObjectId createProperty(const PropertySetEntry& entry, VkDAI::Model& file,
                             const PropertySetDescription& description, const PropertyTarget& target) {
  if (!entry.getCombinedParameters().isEmpty()) {
    return target.element
               ? createCombinedParameterProperty(entry, file, *target.element, target.fallbackElement)
               : VkDAIObjectId();
  }
  // The order of the sources is their priority: the first property made ends the search.
  for (const PropertySource& source : entry.getSources()) {
    const VkDAIObjectId made = createPropertyFromSource(source, entry, file, description, target);
    if (!made.isNull()) return made;
  }
  // A null result here makes createProperties leave the entry out.
  return entry.getPresetProperty();
}

// One row of the table below: several spec types that share a value type.
struct SpecValueType {
  std::initializer_list<const VkHvTypeId*> specs;
  PropertyValueType type;
};

// The value type of a real parameter by its spec type.
PropertyValueType valueTypeOfRealSpec(const VkHvTypeId& spec) {
  // Built once, on the first call. Ids are compared by value, and the first row that holds the
  // spec wins: kWattage and kCoolingLoad both give kPowerMeasure.
  static const SpecValueType kTypes[] = {
      {{&S::kAngle}, kPlaneAngleMeasure},
      {{&S::kArea, &S::kCrossSection, &S::kReinforcementArea, &S::kSectionArea}, kAreaMeasure},
      {{&S::kColorTemperature}, kColorTemperature},
      {{&S::kCurrency}, kCurrency},
      {{&S::kEfficacy}, kElectricalEfficacy},
      {{&S::kLuminousIntensity}, kLuminousIntensityMeasure},
      {{&S::kIlluminance}, kIlluminanceMeasure},
      {{&S::kApparentPower, &S::kElectricalPower, &S::kWattage, &S::kCoolingLoad, &S::kHeatingLoad,
        &S::kHvacPower},
       kPowerMeasure},
      {{&S::kCurrent}, kElectricCurrentMeasure},
      {{&S::kElectricalPotential}, kElectricVoltageMeasure},
      {{&S::kElectricalFrequency}, kFrequencyMeasure},
      {{&S::kLuminousFlux}, kLuminousFluxMeasure},
      {{&S::kElectricalTemperature, &S::kHvacTemperature, &S::kPipingTemperature},
       kThermodynamicTemperatureMeasure},
      {{&S::kHeatTransferCoefficient}, kThermalTransmittanceMeasure},
      {{&S::kForce}, kForceMeasure},
      {{&S::kAirFlow, &S::kFlow}, kVolumetricFlowRateMeasure},
      {{&S::kHvacPressure, &S::kPipingPressure, &S::kStress}, kPressureMeasure},
      {{&S::kMassDensity}, kMassDensityMeasure},
      {{&S::kPipingVolume, &S::kReinforcementVolume, &S::kSectionModulus, &S::kVolume}, kVolumeMeasure},
      {{&S::kPipingMassPerTime}, kMassFlowRateMeasure},
      {{&S::kAngularSpeed}, kRotationalFrequencyMeasure},
  };
  // Length specs are recognised by a predicate, not by a row, and are settled before the table is
  // searched.
  if (vkhvIsLengthSpecType(spec)) return kLengthMeasure;
  for (const SpecValueType& entry : kTypes) {
    for (const VkHvTypeId* member : entry.specs) {
      if (*member == spec) return entry.type;
    }
  }
  // A spec without a row, including an empty one that is no length, is written as a plain real.
  return kReal;
}

// The storage type decides first, and the spec only refines integers and reals. No value means
// that makeEntryFromParameter makes no entry.
std::optional<PropertyValueType> valueTypeOfParameter(const VkHvParamDef& definition) {
  const VkHvTypeId& spec = definition.getSpecTypeId();
  switch (definition.getStorageType()) {
    case VkHv::StorageType::kInteger:
      if (spec == S::kBoolean) return kBoolean;
      // An integer without a spec is taken as an identifier; one with any spec other than the
      // boolean is a count.
      return spec.isEmpty() ? kIdentifier : kCountMeasure;
    case VkHv::StorageType::kDouble:
      return valueTypeOfRealSpec(spec);
    case VkHv::StorageType::kString:
      return kText;
    case VkHv::StorageType::kElementId:
      return kLabel;
    default:
      return std::nullopt;
  }
}

}  // namespace

// Joins the parts in their order into one text property.
VkDAIObjectId createCombinedParameterProperty(const PropertySetEntry& entry, VkDAI::Model& file,
                                              const VkHvElement& element,
                                              const VkHvElement* fallbackElement) {
  VkString text;
  for (const VkHvTableCellCombinedParameterDataPtr& part : entry.getCombinedParameters()) {
    VkString value;
    // The fallback element is read only when the element itself gives no value. When both fail,
    // the value is cleared so that nothing left by a failed read gets into the text.
    if (element.getParamValueAsString(part->getParamId(), value) != eOk &&
        (!fallbackElement || fallbackElement->getParamValueAsString(part->getParamId(), value) != eOk))
      value.empty();
    // The fixed texts are added even when the value is empty: prefix "W=", value "5", suffix "mm"
    // and separator "/" add "W=5mm/", and without a value "W=/" preceded by the suffix, "W=mm/".
    text += part->getPrefix().view();
    text += value.view();
    text += part->getSuffix().view();
    text += part->getSeparator().view();
  }
  return createTextValueProperty(file, entry.getName(), text, entry.getKind());
}

// The entry is named by the parameter's caption, but its source carries an empty name and the
// parameter's id. There is no entry without a definition or for a storage type that has no value
// type.
std::optional<PropertySetEntry> makeEntryFromParameter(const VkHvParamElem& parameter) {
  const VkHvParamDef* definition = parameter.getParamDef();
  if (!definition) return std::nullopt;
  const std::optional<PropertyValueType> type = valueTypeOfParameter(*definition);
  if (!type) return std::nullopt;
  // The parameter is read by its id: another parameter may share its caption.
  return PropertySetEntry(*type, definition->getCaption(), PropertySource(VkString(), parameter.objectId()));
}

// The entry gets no source, since createProperty handles combined parts before it looks at
// sources. With an empty parts array that branch is not taken.
PropertySetEntry makeCombinedParameterEntry(const VkString& name,
                                            const VkArray<VkHvTableCellCombinedParameterDataPtr>& parts) {
  PropertySetEntry entry(kText, name);
  entry.setCombinedParameters(parts);
  return entry;
}

NamedProperties PropertySetDescription::createProperties(VkDAI::Model& file,
                                                         const IFCExtrusionCreationData* extrusion,
                                                         const VkHvElement* element,
                                                         const VkHvElement* fallbackElement) const {
  NamedProperties byName;
  byName.reserve(m_entries.size());
  // Made once, before the loop, so that all entries share the same parameter holders.
  const PropertyTarget target(extrusion, element, fallbackElement);
  for (const PropertySetEntry& entry : m_entries) {
    VkDAIObjectId property;
    try {
      property = createProperty(entry, file, *this, target);
    } catch (const VkError& e) {
      // This must come before the continue, which drops the error. Exceptions other than VkError
      // are not caught here and end the whole set.
      passOnOutOfMemory(e);
      // One failing property never costs the rest of the set.
      continue;
    }
    if (property.isNull()) continue;
    // The key is the name of the instance, not of the entry, because a preset or calculated
    // property may carry another name. Properties without a name are not entered.
    VkString name = getPropertyInstanceName(file, property, entry);
    if (!name.isEmpty()) enterNamedProperty(byName, std::move(name), property, true);
  }
  return byName;
}

}  // namespace WQ_IFCEXPORT
