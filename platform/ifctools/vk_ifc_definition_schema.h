#pragma once
// The schema of the definition store's own model: the property-set and
// quantity-set definitions as instances, read through the IFC library like
// any IFC instance. Entity and attribute names follow the definition files
// (PropertySetDef, PropertyDef, TypePropertySingleValue, DataType, ...);
// instances report their entity in lower case ("typepropertysinglevalue").
//
//   PropertySetDef(name, definition, templatetype, applicableclasses, propertydefs)
//   PropertyDef(name, definition, propertytype)
//   PropertyType: TypePropertySingleValue(datatype), TypePropertyBoundedValue(datatype),
//     TypePropertyEnumeratedValue(enumitems), TypePropertyListValue(datatype),
//     TypePropertyReferenceValue(reftype), TypePropertyTableValue(definingvalue, definedvalue)
//   DataType(datatype), DefiningValue(datatype), DefinedValue(datatype)
//   QtoSetDef(name, definition, templatetype, applicableclasses, qtodefs)
//   QtoDef(name, definition, qtotype)

#include "dai/vk_dai_schema.h"

const VkDAI::Schema* vkifcDefinitionSchema();
