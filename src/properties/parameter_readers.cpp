/*
 * Reads a parameter as a given IFC value type and makes the property from it. readPropertyOrLabel
 * is the way in: it turns away types that have no reading, then tries the parameter by name, the
 * built-in parameter by id and a parameter named by the built-in's label, with a short-lived
 * ParameterReader for each attempt. The reader takes most measures through the rows of
 * kMeasureReadings and the other types through methods with rules of their own. Labels of built-in
 * parameters are kept in the export state and shared between calls.
 */
#include "properties/parameter_readers.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <unordered_map>
#include <utility>

#include "hv/vk_hv_label_utils_pe.h"
#include "hv/vk_hv_object.h"
#include "ifc/parameter_by_id.h"
#include "ifc/parameter_cache.h"
#include "ifc/parameter_getters.h"
#include "ifc/unit_registry.h"
#include "properties/bounded_table_values.h"
#include "properties/measure_properties.h"
#include "properties/parameter_by_spec_type.h"
#include "properties/property_by_kind.h"
#include "properties/simple_value_properties.h"
#include "properties/value_type_names.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

namespace S = VkHvSpecTypeId;
using namespace PropertyValueTypes;

// How a measure is read from a number parameter.
struct MeasureReading {
  // Doubles as the row's index in the look-up arrays below.
  PropertyValueType type;
  // The spec type whose export unit converts the number; null for none.
  const VkHvTypeId* conversion;
  // Converted even when the parameter holds a plain number.
  bool alwaysConverts = false;
  // Read from a parameter named like the property when the named one is missing.
  bool fallsBackToPropertyName = false;
  // The bounds follow the parameter actually read (else the named one).
  bool boundsFollowFallback = false;
  // A bounded property reads bounds (else the number is its set point alone).
  bool readsBounds = true;
  // Through the property value cache.
  bool cached = false;
};

// The flags are given by position, in the order of the fields of MeasureReading, and a short row
// takes their defaults: it reads bounds and is not cached. Two rows are easy to mix up:
// kNumericMeasure takes its bounds from the parameter actually read, while
// kThermodynamicTemperatureMeasure also falls back to the property name but keeps the bounds of
// the named parameter.
const MeasureReading kMeasureReadings[] = {
    {kAreaDensityMeasure, &S::kMassPerUnitArea},
    {kAreaMeasure, &S::kArea},
    {kElectricCurrentMeasure, &S::kCurrent, true, false, false, false, true},
    {kElectricVoltageMeasure, &S::kElectricalPotential, false, false, false, true, true},
    {kForceMeasure, &S::kForce},
    {kFrequencyMeasure, nullptr},
    {kHeatFluxDensityMeasure, &S::kHvacPowerDensity},
    {kIlluminanceMeasure, &S::kIlluminance},
    {kLengthMeasure, &S::kLength, false, false, false, true, true},
    {kLinearForceMeasure, &S::kLinearForce},
    {kLinearVelocityMeasure, &S::kHvacVelocity},
    {kLuminousFluxMeasure, &S::kLuminousFlux},
    {kLuminousIntensityMeasure, &S::kLuminousIntensity},
    {kMassDensityMeasure, &S::kMassDensity},
    {kMassFlowRateMeasure, &S::kPipingMassPerTime},
    {kMassMeasure, &S::kMass},
    {kNormalisedRatioMeasure, nullptr, false, false, false, false, false},
    {kNumericMeasure, nullptr, false, true, true, true, true},
    {kPlanarForceMeasure, &S::kAreaForce},
    {kPlaneAngleMeasure, &S::kAngle, false, false, false, true, true},
    {kPositiveLengthMeasure, &S::kLength},
    {kPositivePlaneAngleMeasure, &S::kAngle, false, false, false, true, true},
    {kPositiveRatioMeasure, nullptr, false, false, false, false, false},
    {kPressureMeasure, &S::kHvacPressure},
    {kRatioMeasure, nullptr, false, false, false, false, false},
    {kRotationalFrequencyMeasure, &S::kAngularSpeed},
    {kSoundPowerMeasure, &S::kWattage},
    {kSoundPressureMeasure, &S::kHvacPressure},
    {kThermalTransmittanceMeasure, &S::kHeatTransferCoefficient, false, false, false, true, true},
    {kThermodynamicTemperatureMeasure, &S::kHvacTemperature, false, true, false, true, true},
    {kVolumeMeasure, &S::kVolume},
    {kVolumetricFlowRateMeasure, &S::kAirFlow},
};

// The reading of each value type code, found by index: this is asked for
// every property of every element.
struct MeasureReadingTable {
  // kElectricalEfficacy sets the size, so no row may have a higher code: the constructor indexes
  // without a range test. Codes without a row stay null.
  std::array<const MeasureReading*, PropertyValueTypes::kElectricalEfficacy + 1> byType{};
  MeasureReadingTable() {
    for (const MeasureReading& reading : kMeasureReadings) byType[reading.type] = &reading;
  }
};

const MeasureReading* findMeasureReading(PropertyValueType type) {
  // Built on the first call and then kept. The entries point into kMeasureReadings, which lives as
  // long as the program.
  static const MeasureReadingTable table;
  return type < table.byType.size() ? table.byType[type] : nullptr;
}

// The value types read by rules of their own below.
constexpr PropertyValueType kOwnReadings[] = {kBoolean,
                                              kCountMeasure,
                                              kIdentifier,
                                              kInteger,
                                              kLabel,
                                              kLogical,
                                              kPowerMeasure,
                                              kReal,
                                              kText,
                                              kClassificationReference,
                                              kColorTemperature,
                                              kCurrency,
                                              kElectricalEfficacy};

// A built-in parameter's label with its caption key.
struct BuiltInLabel {
  VkString text;
  ParameterKey key;
};

// The labels asked so far in this run, of the label utilities registered
// when they were asked: a property with a built-in parameter asks for the
// label on every element that does not carry the parameter itself.
struct BuiltInLabels {
  // Kept to notice a change of the label utilities, not to call them.
  const VkHvLabelUtilsPE* from = nullptr;
  std::unordered_map<VkHvHandle, BuiltInLabel> byHandle;
};

// Null when no label utilities are registered or the id is null.
const BuiltInLabel* builtInLabelOf(const VkHvObjectId& builtInParameter) {
  if (builtInParameter.isNull()) return nullptr;
  const VkHvLabelUtilsPEPtr labels(VkHvObject::desc()->getX(VkHvLabelUtilsPE::desc()).get());
  if (!labels) return nullptr;
  BuiltInLabels& known = exportStateItem<BuiltInLabels>();
  // Other label utilities may give other labels, so what was learned from the former ones is
  // dropped.
  if (known.from != labels.get()) {
    known.byHandle.clear();
    known.from = labels.get();
  }
  const VkHvHandle handle = builtInParameter.getHandle();
  const auto found = known.byHandle.find(handle);
  // The address stays good while further labels are added, since an unordered_map does not move
  // its elements when it grows. Clearing the map is what ends it.
  if (found != known.byHandle.end()) return &found->second;
  VkString text = labels->getLabelForBuiltInParameter(handle);
  // The key is made from the text before the text is moved into the map. An empty label is stored
  // too, so it is not asked for again.
  ParameterKey key(text);
  return &known.byHandle.emplace(handle, BuiltInLabel{std::move(text), std::move(key)}).first->second;
}

double scaled(const VkHvTypeId& spec, double value) {
  return getUnitRegistry().scaleByUnit(spec, value);
}

// Reads one property from the parameter named, or, when an id is given, from
// the parameter of that id (which two parameters of one caption cannot mix up).
class ParameterReader {
 public:
  // Apart from the kind, the reader stores references and a pointer to the caller's arguments. It
  // is meant to be built and read within one expression; kept longer, it would need all of them to
  // stay alive.
  ParameterReader(VkDAI::Model& model, const VkHvElement& element, const ElementParameters& parameters,
                  const VkString& parameterName, const ParameterKey* parameterKey,
                  const VkHvObjectId& parameterId, const VkString& propertyName, PropertyKind kind)
      : m_model(model),
        m_element(element),
        m_parameters(parameters),
        m_parameterName(parameterName),
        m_parameterKey(parameterKey),
        m_parameterId(parameterId),
        m_propertyName(propertyName),
        m_kind(kind) {}

  VkDAIObjectId read(PropertyValueType type) {
    // Measures with a row are settled here. kPowerMeasure has no row, because its conversion
    // depends on the property name, and so reaches the switch.
    if (const MeasureReading* reading = findMeasureReading(type)) return readMeasure(*reading);
    switch (type) {
      case kBoolean:
        return readBoolean();
      case kCountMeasure:
        return readCount();
      case kIdentifier:
      case kLabel:
      case kText:
      case kClassificationReference:
        return readText(type);
      case kInteger:
      case kLogical:
        return readInteger(type);
      case kPowerMeasure:
        return readPower();
      case kReal:
        return readReal();
      case kColorTemperature:
        // A color temperature is passed on as the parameter holds it, with no conversion.
        return readNumber([&](const VkHvParamElem&, double value) {
          return createColorTemperatureProperty(m_model, m_propertyName, value);
        });
      case kCurrency:
        return readNumber([&](const VkHvParamElem&, double value) {
          if (m_kind == PropertyKinds::kBoundedValue)
            return bounded(m_parameterName, value, S::kNumber, currencyTypeName(), "");
          return createCurrencyProperty(m_model, m_propertyName, value);
        });
      case kElectricalEfficacy:
        return readNumber([&](const VkHvParamElem& parameter, double value) {
          // Converted before the kinds part, so that the set point of a bounded property and a
          // single value come out in the same unit.
          if (!isPlainNumber(&parameter)) value = scaled(S::kEfficacy, value);
          if (m_kind == PropertyKinds::kBoundedValue) {
            return bounded(m_parameterName, value, S::kEfficacy, "IfcReal", "LUMINOUSEFFICACY");
          }
          return createLuminousEfficacyProperty(m_model, m_propertyName, value);
        });
      default:
        return VkDAIObjectId();
    }
  }

 private:
  VkHvParamElemPtr named() const {
    // A given id comes before any name. Without one, the ready-made key is used if the caller has
    // it, else the name itself.
    if (!m_parameterId.isNull()) return findParameterElementById(m_element, m_parameterId);
    return m_parameterKey ? m_parameters.find(*m_parameterKey) : m_parameters.find(m_parameterName);
  }
  VkHvParamElemPtr namedNumber(double& value) const {
    return readParameterAsDouble(m_element, named(), value);
  }
  // The parameter named like the property; null when that is the lookup
  // named() made already.
  VkHvParamElemPtr propertyNamed() const {
    // When reading by id the first look-up was not by name, so the property name is worth trying
    // even if it equals the parameter name.
    const bool sameLookup = m_parameterId.isNull() && m_propertyName == m_parameterName;
    return sameLookup ? nullptr : m_parameters.find(m_propertyName);
  }
  VkHvParamElemPtr propertyNamedNumber(double& value) const {
    return readParameterAsDouble(m_element, propertyNamed(), value);
  }

  template <class Make>
  VkDAIObjectId readNumber(Make&& make) {
    // The maker runs only when a number was read, so it may rely on its parameter; otherwise the
    // result is null and the caller goes on to its next attempt.
    double value = 0.0;
    const VkHvParamElemPtr parameter = namedNumber(value);
    return parameter ? make(*parameter, value) : VkDAIObjectId();
  }

  // The value becomes the set point and must already be converted. boundsName is the parameter
  // name from which the bounds are found, and spec goes along for them.
  VkDAIObjectId bounded(const VkString& boundsName, double value, const VkHvTypeId& spec,
                        std::string_view typeName, const char* unitName) {
    return createBoundedPropertyFromValues(
        m_model, m_propertyName, createBoundedValueProperty(m_element, boundsName, value, spec, typeName),
        unitName);
  }

  VkDAIObjectId readMeasure(const MeasureReading& reading) {
    // Follows the parameter that supplies the value, so that the bounds can be taken from the same
    // one where the row asks for it.
    const VkString* name = &m_parameterName;
    double value = 0.0;
    VkHvParamElemPtr parameter = namedNumber(value);
    if (!parameter && reading.fallsBackToPropertyName) {
      name = &m_propertyName;
      parameter = propertyNamedNumber(value);
    }
    if (!parameter) return VkDAIObjectId();
    // A plain number is taken to be in the export unit already. An area parameter of spec type
    // kNumber holding 12.5 stays 12.5, while one of spec type kArea is scaled.
    // kElectricCurrentMeasure is scaled in both cases.
    if (reading.conversion && (reading.alwaysConverts || !isPlainNumber(parameter.get())))
      value = scaled(*reading.conversion, value);
    // A row that reads no bounds, such as kRatioMeasure, passes a bounded kind on to the makers
    // below with the number alone. A row without a conversion gives its bounds the plain number
    // spec.
    if (m_kind == PropertyKinds::kBoundedValue && reading.readsBounds) {
      return bounded(reading.boundsFollowFallback ? *name : m_parameterName, value,
                     reading.conversion ? *reading.conversion : S::kNumber, ifcValueTypeName(reading.type),
                     "");
    }
    return reading.cached ? createCachedMeasureProperty(m_model, reading.type, m_propertyName, value, m_kind)
                          : createMeasureProperty(m_model, reading.type, m_propertyName, value, m_kind);
  }

  // "TotalWattage" held as text is a value of its own unit: taken as it is.
  VkDAIObjectId readPower() {
    return readNumber([&](const VkHvParamElem& parameter, double value) {
      const bool textWattage = m_propertyName.iEquals(L"TotalWattage") &&
                               parameter.getParamDef()->getStorageType() == VkHv::StorageType::kString;
      const bool converts = !textWattage && !isPlainNumber(&parameter);
      if (converts) value = scaled(S::kHvacPower, value);
      if (m_kind == PropertyKinds::kBoundedValue) {
        // The bounds are given the same treatment as the set point: a value left unconverted gets
        // the plain number spec for its bounds too.
        return bounded(m_parameterName, value, converts ? S::kHvacPower : S::kNumber, "IfcPowerMeasure", "");
      }
      return createCachedMeasureProperty(m_model, kPowerMeasure, m_propertyName, value, m_kind);
    });
  }

  // A real takes the measure type of its parameter's spec type.
  VkDAIObjectId readReal() {
    const VkString* name = &m_parameterName;
    double value = 0.0;
    VkHvParamElemPtr parameter = namedNumber(value);
    // Unlike most measures, a real may also come from a parameter named like the property, and its
    // bounds then follow that name.
    if (!parameter) {
      name = &m_propertyName;
      parameter = propertyNamedNumber(value);
    }
    if (!parameter) return VkDAIObjectId();
    // The bounded form is written as IfcReal whatever the parameter's spec type is; the spec type
    // counts only for the other kinds, in the call below.
    if (m_kind == PropertyKinds::kBoundedValue) return bounded(*name, value, S::kNumber, "IfcReal", "");
    return createPropertyFromParameterElement(m_model, parameter.get(), m_propertyName, value, m_kind);
  }

  VkDAIObjectId readBoolean() {
    int value = 0;
    VkHvParamElemPtr parameter = readParameterAsInt(m_element, named(), value);
    // The parameter named like the property is tried when the named one is missing or cannot be
    // read as an integer.
    if (!parameter) parameter = readParameterAsInt(m_element, propertyNamed(), value);
    if (!parameter) return VkDAIObjectId();
    return createCachedBooleanProperty(m_model, m_propertyName, value != 0, m_kind);
  }

  // A count is a real before IFC4X3 and a whole number from it on.
  VkDAIObjectId readCount() {
    double value = 0.0;
    if (namedNumber(value)) {
      if (exportContext()->isNotIfc4x3())
        return createRealCountMeasureProperty(m_model, m_propertyName, value, m_kind);
      // Rounds down, so 2.9 counts as 2 and -0.5 as -1.
      const double whole = std::floor(value);
      // Converting a double outside the range of int is undefined in C++, so infinities, NaN and
      // numbers too large are turned away before the cast. Such a count gives no property, and the
      // integer reading below is not tried.
      if (!std::isfinite(whole) || whole < -2147483648.0 || whole > 2147483647.0) return VkDAIObjectId();
      return createCountMeasureProperty(m_model, m_propertyName, static_cast<int>(whole), m_kind);
    }
    int integer = 0;
    if (!readParameterAsInt(m_element, named(), integer)) return VkDAIObjectId();
    return createCountMeasureProperty(m_model, m_propertyName, integer, m_kind);
  }

  VkDAIObjectId readText(PropertyValueType type) {
    VkString text;
    const VkHvParamElemPtr parameter = readParameterString(m_element, named(), text);
    // The parameter decides, not the text: an empty text that was read still goes on to the maker.
    if (!parameter) return VkDAIObjectId();
    switch (type) {
      case kIdentifier:
        return createIdentifierValueProperty(m_model, m_propertyName, text, m_kind);
      case kLabel:
        return createCachedLabelProperty(m_model, parameter->objectId(), m_propertyName, text, m_kind);
      case kText:
        return createCachedTextProperty(m_model, m_propertyName, text, m_kind);
      // read sends four types here, so what is left is kClassificationReference, which is made
      // without a kind.
      default:
        return createClassificationReferenceProperty(m_model, m_propertyName, text);
    }
  }

  VkDAIObjectId readInteger(PropertyValueType type) {
    int value = 0;
    if (!readParameterAsInt(m_element, named(), value)) return VkDAIObjectId();
    // A logical gets the integer as it is, where readBoolean reduces it to zero or not zero.
    return type == kInteger ? createCachedIntegerProperty(m_model, m_propertyName, value, m_kind)
                            : createCachedLogicalProperty(m_model, m_propertyName, value, m_kind);
  }

  VkDAI::Model& m_model;
  const VkHvElement& m_element;
  const ElementParameters& m_parameters;
  const VkString& m_parameterName;
  const ParameterKey* m_parameterKey;
  const VkHvObjectId& m_parameterId;
  const VkString& m_propertyName;
  PropertyKind m_kind;
};

}  // namespace

// A missing parameter or definition counts as not plain, which for the readers above means that
// the number is converted.
bool isPlainNumber(const VkHvParamElem* parameter) {
  const VkHvParamDef* definition = parameter ? parameter->getParamDef() : nullptr;
  return definition && definition->getSpecTypeId() == S::kNumber;
}

bool isParameterValueType(PropertyValueType type) {
  // Filled once from the measure rows and kOwnReadings. A type newly handled in
  // ParameterReader::read must be listed in one of them too, or readPropertyOrLabel turns it away
  // before a reader is built. As with the measure table, no code may exceed kElectricalEfficacy.
  static const std::array<bool, kElectricalEfficacy + 1> readable = [] {
    std::array<bool, kElectricalEfficacy + 1> types{};
    for (const MeasureReading& reading : kMeasureReadings) types[reading.type] = true;
    for (PropertyValueType own : kOwnReadings) types[own] = true;
    return types;
  }();
  return type < readable.size() && readable[type];
}

VkString builtInParameterLabel(const VkHvObjectId& builtInParameter) {
  const BuiltInLabel* label = builtInLabelOf(builtInParameter);
  // Returns a copy, so the caller is not tied to the life of the label cache.
  return label ? label->text : VkString();
}

VkDAIObjectId readPropertyOrLabel(VkDAI::Model& model, const VkHvElement& element,
                                  const ElementParameters& parameters, PropertyValueType type,
                                  const VkString& parameterName, const VkHvObjectId& builtInParameter,
                                  const VkString& propertyName, PropertyKind kind,
                                  const ParameterKey* parameterKey) {
  if (!isParameterValueType(type)) return VkDAIObjectId();
  // Looked up once, as both the user parameter case and the later reading by id depend on it.
  const bool carriesParameter =
      !builtInParameter.isNull() && findParameterElementById(element, builtInParameter);
  // A user parameter given by id (a schedule's column) is read by that id.
  if (carriesParameter && builtInParameter.getHandle() > 0) {
    return ParameterReader(model, element, parameters, parameterName, parameterKey, builtInParameter,
                           propertyName, kind)
        .read(type);
  }
  // A null id makes the reader look up by name. It is a named variable because the reader keeps a
  // reference to it.
  const VkHvObjectId byCaption;
  const VkDAIObjectId byName =
      ParameterReader(model, element, parameters, parameterName, parameterKey, byCaption, propertyName, kind)
          .read(type);
  // The name comes first, so a parameter called "Width" wins over the built-in parameter given
  // with it. The built-in is reached only when the name gives no property.
  if (!byName.isNull() || builtInParameter.isNull()) return byName;
  // The built-in parameter itself, else a parameter named by its label.
  if (carriesParameter) {
    // The name still goes along with the id, because the bounds of a bounded property are found by
    // name.
    const VkDAIObjectId byId = ParameterReader(model, element, parameters, parameterName, parameterKey,
                                               builtInParameter, propertyName, kind)
                                   .read(type);
    if (!byId.isNull()) return byId;
  }
  const BuiltInLabel* label = builtInLabelOf(builtInParameter);
  // An empty label names no parameter, so the search ends here.
  if (!label || label->text.isEmpty()) return VkDAIObjectId();
  // The label's own key replaces the caller's, which belongs to parameterName: the reader prefers
  // the key to the text, so a key of another name would find the wrong parameter.
  return ParameterReader(model, element, parameters, label->text, &label->key, byCaption, propertyName, kind)
      .read(type);
}

}  // namespace WQ_IFCEXPORT
