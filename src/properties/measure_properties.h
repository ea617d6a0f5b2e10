#pragma once
// Properties of measures (IfcAreaMeasure, IfcLengthMeasure, IfcReal, ...)
// made from a number in hand, already in export units: the maker of any
// measure type, and the cached maker, which shares the instances of round
// values through the property value cache where the type has a snapping
// rule. Every maker refuses (gives the null id for) a number that is not
// finite and a number its type does not admit: positive measures need a
// value above 1e-10; a normalised ratio lies in [0, 1], a value within 1e-10
// outside it being taken as the bound.

#include "dai/vk_dai_model.h"
#include "properties/property_value_type.h"

namespace WQ_IFCEXPORT {

// The measure types with IFC defined type names (codes below 131) and the
// counts; kinds 0, 1, 2 and 5.
VkDAIObjectId createMeasureProperty(VkDAI::Model& model, PropertyValueType type, const VkString& name,
                                    double value, PropertyKind kind);
// Through the cache for currents, voltages, lengths, numeric measures,
// plane angles, powers, reals, thermal transmittances and temperatures; the
// maker for every other type.
VkDAIObjectId createCachedMeasureProperty(VkDAI::Model& model, PropertyValueType type, const VkString& name,
                                          double value, PropertyKind kind);

// IfcCountMeasure of an integer or of a real.
VkDAIObjectId createCountMeasureProperty(VkDAI::Model& model, const VkString& name, int value,
                                         PropertyKind kind);
VkDAIObjectId createRealCountMeasureProperty(VkDAI::Model& model, const VkString& name, double value,
                                             PropertyKind kind);
// A single IfcReal with the colour-temperature unit, from a value in
// internal units.
VkDAIObjectId createColorTemperatureProperty(VkDAI::Model& model, const VkString& name, double internalValue);
// A single IfcReal with the luminous-efficacy unit.
VkDAIObjectId createLuminousEfficacyProperty(VkDAI::Model& model, const VkString& name, double value);
// A single IfcMonetaryMeasure when the run has a currency unit, else IfcReal;
// the number as it is.
VkDAIObjectId createCurrencyProperty(VkDAI::Model& model, const VkString& name, double value);
// The type name a currency amount is written under in this run.
const char* currencyTypeName();

}  // namespace WQ_IFCEXPORT
