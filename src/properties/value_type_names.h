#pragma once
// The names under which definition files and the user-defined property-set
// file name value types and kinds, turned into their codes. Names are
// matched exactly, byte by byte.

#include <string_view>

#include "properties/property_value_type.h"

namespace WQ_IFCEXPORT {

// The code of an IFC defined type name ("IfcAreaMeasure" 5); IfcLabel for any
// other text.
PropertyValueType ifcValueTypeFromName(std::string_view name);
// The IFC defined type name of a code below kDefinedTypeCount; empty for any
// other code.
std::string_view ifcValueTypeName(PropertyValueType type);
// The property kind of a definition's property type as the definition store
// reports it ("typepropertyboundedvalue" 5); a single value for any other.
PropertyKind psdPropertyKindFromName(std::string_view name);
// The quantity kind of a quantity definition's type ("Q_AREA" 3); none for
// any other.
int qtoQuantityKindFromName(std::string_view name);

}  // namespace WQ_IFCEXPORT
