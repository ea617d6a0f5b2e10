#pragma once
// The parts of a person's name as an author writes it: "John Q. Smith",
// "Smith, John Paul", "Dr. John Smith Jr.". Words are split at blanks and
// at the first comma; the words after that comma come first (a family name
// written first). Of the words in order, leading ones ending in '.' are
// prefix titles, the next one the given name, trailing ones ending in '.'
// suffix titles, the last other one the family name and the rest middle
// names. At most 100 words before the last are read.

#include "kernel/vk_array.h"
#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

struct PersonName {
  VkString familyName;
  VkString givenName;
  VkArray<VkString> middleNames;
  VkArray<VkString> prefixTitles;
  VkArray<VkString> suffixTitles;
};

PersonName parsePersonName(const VkString& author);

}  // namespace WQ_IFCEXPORT
