/*
 * Gathers the project's postal address into plain fields and writes them as an instance in a
 * separate step. The options win outright when they override the address; otherwise the lines of
 * the project address and the comma-separated place name of the geo site are combined. Callers can
 * test the fields with isEmpty and the two flags before they create anything in the model.
 */
#include "structure/postal_address.h"

#include "hv/vk_hv_project_info.h"
#include "ifc/creators_resources.h"
#include "placement/model_objects.h"
#include "run/export_context.h"

namespace WQ_IFCEXPORT {

namespace {

const wchar_t* purposeText(int purpose) {
  switch (purpose) {
    case 2:
      return L"OFFICE";
    case 3:
      return L"SITE";
    case 4:
      return L"HOME";
    case 5:
      return L"DISTRIBUTIONPOINT";
    default:
      return L"USERDEFINED";
  }
}

// This number has no case of its own in purposeText and falls to the default. Other numbers
// without a case get the same text, but only this one takes over the user's own purpose text.
constexpr int kUserDefinedPurpose = 6;

// The parts of a place name between commas, blanks after each comma dropped
// and empty parts skipped.
VkArray<VkString> placeNameParts(const VkString& placeName) {
  VkArray<VkString> parts;
  VkString rest = placeName;
  for (int comma = rest.find(L','); comma != VkString::kNotFound; comma = rest.find(L',')) {
    const VkString part = rest.left(static_cast<std::size_t>(comma));
    if (!part.isEmpty()) parts.append(part);
    rest = rest.mid(static_cast<std::size_t>(comma) + 1);
    // Trimming here, before the next search, means that "A, , B" yields only A and B: the blank
    // between the commas is gone when its part is tested.
    rest.trimLeft();
  }
  if (!rest.isEmpty()) parts.append(rest);
  return parts;
}

// The lines of a text, empty ones dropped.
void appendLines(VkArray<VkString>& lines, const VkString& text) {
  VkString rest = text;
  // Each break character ends a line by itself, so a CR LF pair leaves an empty piece between the
  // two, which the test below drops.
  for (int end = rest.findOneOf(L"\r\n"); end != VkString::kNotFound; end = rest.findOneOf(L"\r\n")) {
    const VkString line = rest.left(static_cast<std::size_t>(end));
    if (!line.isEmpty()) lines.append(line);
    rest = rest.mid(static_cast<std::size_t>(end) + 1);
  }
  if (!rest.isEmpty()) lines.append(rest);
}

}  // namespace

// Purpose, description, user-defined purpose and the two flags are not looked at, so fields
// holding only those still count as empty.
bool PostalAddressFields::isEmpty() const {
  for (const VkString* text : {&internalLocation, &postalBox, &town, &region, &postalCode, &country}) {
    if (!text->isEmpty()) return false;
  }
  for (const VkString& line : addressLines) {
    if (!line.isEmpty()) return false;
  }
  return true;
}

PostalAddressFields addressFromOptions() {
  PostalAddressFields fields;
  const ExportContext& context = *exportContext();
  if (!context.overridesAddress()) return fields;
  const ProjectAddressOverride& address = context.getProjectAddress();
  fields.toBuilding = address.assignToBuilding;
  fields.toSite = address.assignToSite;
  fields.purpose = purposeText(address.purpose);
  if (address.purpose == kUserDefinedPurpose) fields.userDefinedPurpose = address.userDefinedPurpose;
  fields.description = address.projectDescription;
  fields.internalLocation = address.internalLocation;
  // Both lines are stored even when empty, which is why isEmpty and createPostalAddress test each
  // line again.
  fields.addressLines = {address.addressLine1, address.addressLine2};
  fields.postalBox = address.postOfficeBox;
  fields.town = address.city;
  fields.region = address.state;
  fields.postalCode = address.postalCode;
  fields.country = address.country;
  return fields;
}

PostalAddressFields readPostalAddress(const VkHvDatabase& database, const VkHvElement* info) {
  if (exportContext()->overridesAddress()) return addressFromOptions();
  PostalAddressFields fields;
  VkString projectAddress;
  if (info) info->getParam(VkHv::BuiltInParameter::kProjectAddress, projectAddress);
  appendLines(fields.addressLines, projectAddress);
  const auto site = openGeoSite(database, VkHvGeoLocation::getActiveLocationId(&database));
  const VkArray<VkString> parts = placeNameParts(site ? site->getPlaceName() : VkString());
  // The parts are read from the end: "Main St 1, Boston, MA 02110, USA" gives country USA, region
  // MA with postal code 02110, town Boston, and Main St 1 as an address line after those of the
  // project address.
  const std::size_t n = parts.size();
  if (n >= 1) fields.country = parts[n - 1];
  if (n >= 2) {
    const VkString& regionAndCode = parts[n - 2];
    const int blank = regionAndCode.find(L' ');
    // Without a blank, or with one at the very start, the whole part becomes the region and the
    // postal code stays empty.
    if (blank >= 1) {
      fields.region = regionAndCode.left(static_cast<std::size_t>(blank));
      fields.postalCode = regionAndCode.mid(static_cast<std::size_t>(blank) + 1);
    } else {
      fields.region = regionAndCode;
    }
  }
  if (n >= 3) fields.town = parts[n - 3];
  // Written as i + 3 < n because n is unsigned and n - 3 would wrap around for fewer than three
  // parts.
  for (std::size_t i = 0; i + 3 < n; ++i) fields.addressLines.append(parts[i]);
  // Must come after all the fields are filled, since isEmpty reads them.
  fields.toBuilding = !fields.isEmpty();
  return fields;
}

VkDAIObjectId createPostalAddress(VkDAI::Model* model, const PostalAddressFields& fields) {
  TextList lines;
  for (const VkString& line : fields.addressLines) {
    if (!line.isEmpty()) lines.append(line);
  }
  const bool purposeUnsaid =
      fields.purpose == purposeText(kUserDefinedPurpose) && fields.userDefinedPurpose.isEmpty();
  return createIfcPostalAddress(model, purposeUnsaid ? VkString() : fields.purpose, fields.description,
                                fields.userDefinedPurpose, fields.internalLocation, lines, fields.postalBox,
                                fields.town, fields.region, fields.postalCode, fields.country);
}

}  // namespace WQ_IFCEXPORT
