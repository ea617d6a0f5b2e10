#pragma once
// The built-in parameters known to hold the values of certain properties and
// quantities, and the registration of an entry into a description, which
// gives the entry's first source the built-in parameter these tables name.
// The tables are filled once per module; the ids they resolve to belong to
// the run's database and are computed afresh on every call.

#include "hv/vk_hv_object_id.h"
#include "kernel/vk_string.h"
#include "properties/property_set_description.h"

namespace WQ_IFCEXPORT {

// Sets the first source's built-in parameter from the tables (an entry
// whose source holds a parameter already keeps it when the tables name
// none), recomputes the usable flags and appends the entry. The
// description's name must be set before.
void addEntry(PropertySetDescription& description, PropertySetEntry entry);

// The built-in parameter of the property, by its name alone or by its set
// and name (the name alone wins); null when neither table has it or the
// run's database has no such parameter.
VkHvObjectId resolveBuiltInParameterOverride(const VkString& setName, const VkString& propertyName);
// The built-in parameter of a quantity of a quantity set; null when absent.
VkHvObjectId resolveQuantityParameterOverride(const VkString& quantitySetName, const VkString& quantityName);

// Fills the three tables with the rows they are built with; rows present
// already are kept.
void initBuiltInParameterOverrides();
void addPropertyOverride(const VkString& propertyName, long long builtInParameter);
void addSetPropertyOverride(const VkString& setName, const VkString& propertyName,
                            long long builtInParameter);
void addQuantityOverride(const VkString& quantitySetName, const VkString& quantityName,
                         long long builtInParameter);

}  // namespace WQ_IFCEXPORT
