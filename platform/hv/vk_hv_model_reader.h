#pragma once
// The model file reader: a JSON file (docs/model-format.md) becomes a new
// database in internal units. A bad file is refused as a whole: the reader
// throws VkError(eInvalidInput) "<file>: <JSON path>: <why>" (a missing
// field, a value of the wrong kind, a duplicate id, a reference to an id
// that does not exist, a coordinate that is not finite, a profile loop of
// fewer than 3 points or not closed, ...) and no database is made. A file
// that cannot be opened throws VkError(eFileOpenError).

#include <string>

#include "hv/vk_hv_database.h"

// The version of the format this reader reads.
constexpr int kVkHvModelFormatVersion = 1;

VkSmartPtr<VkHvDatabase> vkhvReadModelFile(const VkString& path);
// The same for a text already in memory; sourceName prefixes the messages.
VkSmartPtr<VkHvDatabase> vkhvReadModelText(const std::string& text, const VkString& sourceName);
