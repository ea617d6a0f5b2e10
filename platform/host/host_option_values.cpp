/*
 * Pairs the accepted numbers of each enumeration option with their meanings and finds them by
 * option key. The spans handed out point into constant tables, so they stay valid for the whole
 * run. A key without a table gives an empty span, which parseEnumeration takes as leave to accept
 * any byte, so a new enumeration needs both its table and a row in kEnumerations.
 */
#include "host/host_option_values.h"

#include <cstdio>

namespace {

// The numbers are not continuous: 8 has no row, so it is refused although 7 and 9 are accepted.
constexpr EnumerationValue kFileVersion[] = {
    {3, "IFC2X3 Coordination View"},
    {4, "IFC2X3 Coordination View 2.0"},
    {5, "IFC2X3 Coordination View"},
    {6, "IFC2X3 Coordination View 2.0"},
    {7, "IFC2X3 COBie 2.4 Design Deliverable (with bounding boxes)"},
    {9, "IFC4 Reference View"},
    {10, "IFC4 Design Transfer View"},
    {11, "IFC4X3 Reference View"},
};

constexpr EnumerationValue kFileType[] = {
    {1, ".ifc"},
    {2, ".ifcxml"},
    {3, ".ifczip"},
    {4, ".h5"},
};

constexpr EnumerationValue kSpaceBound[] = {
    {0, "no space boundaries"},
    {1, "first-level space boundaries"},
    {2, "second-level space boundaries"},
};

constexpr EnumerationValue kProjOrigin[] = {
    {1, "current shared coordinates"},
    {2, "site survey point"},
    {3, "project base point"},
    {4, "internal coordinates"},
    {5, "project base point oriented to true north"},
    {6, "internal coordinates oriented to true north"},
};

constexpr EnumerationValue kFhExchange[] = {
    {1, "none"},
    {2, "architectural reference exchange"},
    {3, "MEP reference exchange"},
    {4, "structural reference exchange"},
};

// 1, the default, says nothing of the purpose: the address is written as
// user defined, as with 6.
constexpr EnumerationValue kPaPurpose[] = {
    {1, "not given (written as user defined)"},
    {2, "office"},
    {3, "site"},
    {4, "home"},
    {5, "distribution point"},
    {6, "user defined"},
};

constexpr EnumerationValue kLevelOfDetail[] = {
    {0, "extra low"}, {1, "low"}, {2, "medium"}, {3, "high"}, {5, "custom (the CLOD_ options)"},
};

constexpr EnumerationValue kFacilityType[] = {
    {2, "building"}, {3, "bridge"}, {4, "railway"}, {5, "road"}, {6, "marine facility"},
};

struct Enumeration {
  std::string_view key;
  std::span<const EnumerationValue> values;
};

constexpr Enumeration kEnumerations[] = {
    {"FileVersion", kFileVersion},     {"FileType", kFileType},         {"SpaceBound", kSpaceBound},
    {"ProjOrigin", kProjOrigin},       {"FhExchange", kFhExchange},     {"PaPurpose", kPaPurpose},
    {"LevelOfDetail", kLevelOfDetail}, {"FacilityType", kFacilityType},
};

}  // namespace

std::span<const EnumerationValue> documentedValues(std::string_view key) {
  for (const Enumeration& e : kEnumerations) {
    // The match is exact, upper and lower case included.
    if (e.key == key) return e.values;
  }
  return {};
}

std::string listValues(std::span<const EnumerationValue> values) {
  std::string lines;
  for (const EnumerationValue& v : values) {
    char number[16];
    // Sixteen bytes are enough for any 32-bit int: two blanks, at most eleven characters and the
    // closing null make 14.
    std::snprintf(number, sizeof number, "  %-4d", v.value);
    // The break goes between lines only, so the text ends without one and an empty span gives an
    // empty text.
    if (!lines.empty()) lines += '\n';
    lines += number;
    lines += v.meaning;
  }
  return lines;
}
