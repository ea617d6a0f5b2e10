#pragma once
// Export options given as texts on the command line ("Key=Value"), checked
// against the kind of each option's current value, and option values shown
// as texts for listings.

#include <string>

#include "kernel/vk_rx_dictionary.h"
#include "kernel/vk_variant.h"

// The kind of an option as its current value shows it ("flag", "text", ...).
std::string optionKind(const VkRxObjectPtr& value);
// The value for listings: texts in quotes, lists separated by ';'.
std::string describeOptionValue(const VkRxObjectPtr& value);

// Sets "Key=Value" on the options. Throws VkError(eInvalidInput) with a
// message naming the key for an unknown key, a malformed assignment, the
// Database option (which the model file sets), a value the option's kind
// does not accept, or an enumeration value that is not one of its documented
// values (which the message lists).
void setOptionFromText(VkRxDictionary& options, const std::string& assignment);
