#pragma once
// The coordinate-system definition of the geo site: an XML text kept in the
// database, read for the projected coordinate system it names. The text
// comes from the model and is read as untrusted input: no network access, no
// DTD loading, no entity substitution, and at most kMaxGeoCoordinateSystemSize
// bytes.

#include <cstddef>
#include <string_view>

#include "kernel/vk_string.h"

class VkHvGeoSite;

namespace WQ_IFCEXPORT {

constexpr std::size_t kMaxGeoCoordinateSystemSize = 1 << 20;

// What the definition says of its projected coordinate system; every field
// empty when the definition has none (or cannot be read).
struct GeoCoordinateSystem {
  VkString name;
  VkString description;
  VkString epsgCode;  // "EPSG:<number>"
  VkString datumId;
  VkString axisUnit;
};

// Reads the site's definition; all fields empty without a site, for an empty
// or oversized text, or for a text that is not XML or declares a document
// type (the last three said in a message). The fields are looked
// for inside the first "ProjectedCoordinateSystem" element and among the
// elements that follow it; the first occurrence of each wins.
GeoCoordinateSystem parseGeoCoordinateSystem(const VkHvGeoSite* site);

// "EPSG:<number>" of a text of one to nine decimal digits (leading zeros
// dropped); empty for any other text.
VkString epsgCodeFromDigits(std::wstring_view digits);

// "EPSG:<number>" of an authority text "EPSG:25832" or "EPSG, 25832" (any
// case); empty when no token of one to nine digits follows "EPSG".
VkString epsgCodeFromAuthority(const VkString& authority);

}  // namespace WQ_IFCEXPORT
