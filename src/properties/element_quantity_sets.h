#pragma once
// Writing one IfcElementQuantity with its IfcRelDefinesByProperties. An
// object carries at most one quantity set of a name: the exporters' own
// base quantities, the built-in sets and the sets of the definition store
// may all offer one of a name (every IFC2X3 set is "BaseQuantities"), and
// the first written keeps the name for the run.

#include <array>
#include <string_view>
#include <vector>

#include "dai/vk_dai_guid.h"
#include "dai/vk_dai_model.h"
#include "kernel/vk_array.h"
#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

// The quantities of one set in order, each added with the name it was made
// with: a later quantity of a name already there is left out (a set names
// each quantity once), and so is a null id. Names compare as the file
// writes them, letter case counting. The quantities' names are known where
// they are made: reading them back from the instances cost more than
// writing the set. The names are viewed, not copied: each must outlive the
// list (callers name quantities by texts they hold for the run).
class NamedQuantities {
 public:
  void add(const VkDAIObjectId& quantity, std::wstring_view name) {
    add(quantity, name, writtenAsItStands(name));
  }
  // The same with what writtenAsItStands gives for the name, found once by
  // a caller that names the quantities of many sets: scanning the name for
  // each quantity cost nearly as much as the rest of adding it.
  void add(const VkDAIObjectId& quantity, std::wstring_view name, bool nameAsItStands);
  // True when the file writes the name's characters one for one: a
  // surrogate or a value beyond Unicode is written as U+FFFD (a pair
  // joined), so two such names that differ may be written alike.
  static bool writtenAsItStands(std::wstring_view name);
  bool isEmpty() const { return m_count == 0; }
  // Fills ids with the quantities, in order, in place of what it held.
  void copyIdsTo(VkArray<VkDAIObjectId>& ids) const;

 private:
  struct Name {
    std::wstring_view text;
    // The file writes its characters one for one.
    bool asItStands = true;
  };
  struct Named {
    VkDAIObjectId quantity;
    Name name;
  };
  static bool writtenAlike(const Name& a, const Name& b);

  // A set's usual few quantities are kept in place, those beyond them in a
  // list: an array for every set cost the allocations of its buffer and
  // count and their release, more than comparing the names.
  static constexpr unsigned kInPlace = 8;

  unsigned m_count = 0;
  std::array<Named, kInPlace> m_inPlace;
  std::vector<Named> m_more;
};

// What one set holds. The texts are the caller's, which outlive the write:
// a set is written for nearly every product, and copies of its texts (a
// description may run to hundreds of characters) would cost more than
// looking after its name.
struct QuantitySetContent {
  const VkString& name;
  const VkString& description;
  const VkString& methodOfMeasurement;
  NamedQuantities quantities;
};

// The entity names that, with the set's name and the object's GlobalId,
// name the GlobalIds of a set and of its relation; made once: a text made
// for every set written cost an allocation and its release.
struct QuantitySetGuidNames {
  VkAnsiString set{"IfcElementQuantity"};
  VkAnsiString relation{"IfcRelDefinesByProperties"};
};
const QuantitySetGuidNames& quantitySetGuidNames();

// True when the object has no quantity set of the name yet.
bool isQuantitySetNameFree(const VkDAIObjectId& object, const VkString& name);

// The set and its relation to the object, unless the set holds no quantity
// or the object has a set of the name already; the GlobalIds as given.
// Returns the set, null when none was written.
VkDAIObjectId writeElementQuantitySet(VkDAI::Model& model, const QuantitySetContent& content,
                                      const VkDAIObjectId& object, const VkDAI::CompressedGUID& setGuid,
                                      const VkDAI::CompressedGUID& relationGuid);

}  // namespace WQ_IFCEXPORT
