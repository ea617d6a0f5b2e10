#pragma once
// The data-type keywords of the user-defined property-set file.

#include <string_view>

#include "properties/property_value_type.h"

namespace WQ_IFCEXPORT {

// The value type of a keyword ("Length", "Boolean", ...), compared exactly;
// IfcLabel for any other text.
PropertyValueType userPropertyTypeFromKeyword(std::string_view keyword);

}  // namespace WQ_IFCEXPORT
