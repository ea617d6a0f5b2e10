#pragma once
// The postal address of the project: the one given in the options (when
// option PaOverrideAddress is set, with the options saying whether the
// building and the site carry it), else the project information's address
// with the place name of the geo site, which the building carries. An
// address is written only where it is attached.

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_element.h"
#include "kernel/vk_array.h"

class VkHvDatabase;

namespace WQ_IFCEXPORT {

struct PostalAddressFields {
  VkString purpose;
  VkString description;
  VkString userDefinedPurpose;
  VkString internalLocation;
  VkArray<VkString> addressLines;
  VkString postalBox;
  VkString town;
  VkString region;
  VkString postalCode;
  VkString country;
  bool toBuilding = false;
  bool toSite = false;

  // True when no field that locates the address holds a text: the schema
  // wants an address to have at least one, so such fields give no address.
  bool isEmpty() const;
};

// The address from the options; without option PaOverrideAddress all fields
// are empty and neither flag is set.
PostalAddressFields addressFromOptions();
// The address from the options, else from the project address (its lines)
// and the site's place name ("line, ..., town, region postcode, country");
// the latter goes to the building. info may be null.
PostalAddressFields readPostalAddress(const VkHvDatabase& database, const VkHvElement* info);
// An IfcPostalAddress of the fields; empty texts and address lines are
// left out, and a user-defined purpose without its text is no purpose.
VkDAIObjectId createPostalAddress(VkDAI::Model* model, const PostalAddressFields& fields);

}  // namespace WQ_IFCEXPORT
