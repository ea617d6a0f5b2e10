#include "properties/element_quantity_sets.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "ifc/creators_properties.h"
#include "ifc/instance_utilities.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

// The names of the quantity sets each object carries (export-wide state).
// Every exported product asks after its set names two or three times. A
// model's handles run in sequence from 1, so each name keeps a bit per
// handle of each model: a question reads one bit, with no hash nor probe,
// and the bits of the products just exported lie together at the end of the
// list, where the next questions look. Names are few: each is kept once
// with its number.
class QuantitySetNames {
 public:
  QuantitySetNames() = default;
  // It points into its own table of names.
  QuantitySetNames(const QuantitySetNames&) = delete;
  QuantitySetNames& operator=(const QuantitySetNames&) = delete;

  bool has(const VkDAIObjectId& object, const VkString& name) const {
    if (object.isNull()) return false;
    const Numbers::value_type* number = numberOf(name);
    if (!number) return false;
    const Carriers* carriers = carriersIn(m_byName[number->second], object.database());
    return carriers && carriers->has(object.getHandle());
  }
  // The object must not be null.
  void add(const VkDAIObjectId& object, const VkString& name) {
    const Numbers::value_type* known = numberOf(name);
    if (!known) {
      known = &*m_numbers.try_emplace(name, static_cast<std::uint32_t>(m_numbers.size())).first;
      m_byName.emplace_back();
      remember(known);
    }
    std::vector<Carriers>& models = m_byName[known->second];
    Carriers* carriers = carriersIn(models, object.database());
    if (!carriers) carriers = &models.emplace_back(Carriers{object.database(), {}});
    carriers->add(object.getHandle());
  }

 private:
  using Numbers = std::unordered_map<VkString, std::uint32_t>;

  // The objects of one model that carry a set of one name, a bit per handle.
  struct Carriers {
    const VkDAI::Model* model;
    std::vector<std::uint64_t> words;

    bool has(std::uint64_t handle) const {
      const std::uint64_t word = handle / 64;
      return word < words.size() && (words[word] >> (handle % 64) & 1) != 0;
    }
    void add(std::uint64_t handle) {
      const std::uint64_t word = handle / 64;
      // Doubled as handles pass its end: a product's handle is mostly the
      // largest yet, and growing a word at a time cost a copy per product.
      if (word >= words.size()) words.resize(std::max<std::size_t>(word + 1, 2 * words.size()));
      words[word] |= std::uint64_t{1} << (handle % 64);
    }
  };

  // The model's entry in a name's list, null for none. A run mostly writes
  // to one model: the list mostly holds one entry.
  template <class Models>
  static auto carriersIn(Models& models, const VkDAI::Model* model) -> decltype(models.data()) {
    for (auto& carriers : models)
      if (carriers.model == model) return &carriers;
    return nullptr;
  }

  // A product asks after each of its few set names several times (is it
  // free, then the write asks again and adds it), the exporter's own set,
  // the built-in ones and the definitions' in turn: the names asked lately
  // are compared before the name is hashed.
  const Numbers::value_type* numberOf(const VkString& name) const {
    for (const Numbers::value_type* recent : m_recent)
      if (recent && recent->first == name) return recent;
    const auto found = m_numbers.find(name);
    if (found == m_numbers.end()) return nullptr;
    remember(&*found);
    return &*found;
  }
  // The oldest of the names asked lately gives way.
  void remember(const Numbers::value_type* entry) const {
    std::copy_backward(m_recent.begin(), m_recent.end() - 1, m_recent.end());
    m_recent.front() = entry;
  }

  // Its entries stay where they are as it grows, and none is ever erased.
  Numbers m_numbers;
  mutable std::array<const Numbers::value_type*, 4> m_recent{};
  // By name number, the carriers in each model written to.
  std::vector<std::vector<Carriers>> m_byName;
};

// The one object a set is related to, and the set's quantities, in arrays
// kept for the run (export-wide state): an array made per set cost an
// allocation of its buffer and its count and their release, for every set
// written. The arrays are copied on write, so an instance that kept one
// keeps its own objects.
struct SetArrays {
  VkArray<VkDAIObjectId> relatedObject{VkDAIObjectId()};
  VkArray<VkDAIObjectId> quantities;
};

// Out of line: names that are not written as they stand are rare, and the
// encoded texts made inline gave every name added the frame and the saved
// registers they need.
[[gnu::noinline]] bool encodedAlike(std::wstring_view a, std::wstring_view b) {
  return vkUtf8FromWide(a) == vkUtf8FromWide(b);
}

}  // namespace

bool NamedQuantities::writtenAsItStands(std::wstring_view name) {
  return std::all_of(name.begin(), name.end(), [](wchar_t c) {
    const auto code = static_cast<std::uint32_t>(c);
    return code < 0xD800 || (code > 0xDFFF && code <= 0x10FFFF);
  });
}

bool NamedQuantities::writtenAlike(const Name& a, const Name& b) {
  if (a.text == b.text) return true;
  return !(a.asItStands && b.asItStands) && encodedAlike(a.text, b.text);
}

void NamedQuantities::add(const VkDAIObjectId& quantity, std::wstring_view name, bool nameAsItStands) {
  if (quantity.isNull()) return;
  const Name added{name, nameAsItStands};
  // A set holds a few quantities: their names are searched in turn.
  const unsigned inPlace = std::min(m_count, kInPlace);
  for (unsigned i = 0; i < inPlace; ++i)
    if (writtenAlike(m_inPlace[i].name, added)) return;
  for (const Named& kept : m_more)
    if (writtenAlike(kept.name, added)) return;
  if (m_count < kInPlace) {
    m_inPlace[m_count] = Named{quantity, added};
  } else {
    m_more.push_back(Named{quantity, added});
  }
  ++m_count;
}

void NamedQuantities::copyIdsTo(VkArray<VkDAIObjectId>& ids) const {
  ids.clear();
  const unsigned inPlace = std::min(m_count, kInPlace);
  for (unsigned i = 0; i < inPlace; ++i) ids.append(m_inPlace[i].quantity);
  for (const Named& kept : m_more) ids.append(kept.quantity);
}

const QuantitySetGuidNames& quantitySetGuidNames() {
  static const QuantitySetGuidNames names;
  return names;
}

bool isQuantitySetNameFree(const VkDAIObjectId& object, const VkString& name) {
  return !exportStateItem<QuantitySetNames>().has(object, name);
}

VkDAIObjectId writeElementQuantitySet(VkDAI::Model& model, const QuantitySetContent& content,
                                      const VkDAIObjectId& object, const VkDAI::CompressedGUID& setGuid,
                                      const VkDAI::CompressedGUID& relationGuid) {
  if (object.isNull() || content.quantities.isEmpty()) return VkDAIObjectId();
  QuantitySetNames& names = exportStateItem<QuantitySetNames>();
  if (names.has(object, content.name)) return VkDAIObjectId();
  const VkDAIObjectId ownerHistory = getOwnerHistory();
  SetArrays& arrays = exportStateItem<SetArrays>();
  content.quantities.copyIdsTo(arrays.quantities);
  const VkDAIObjectId set =
      createIfcElementQuantity(&model, setGuid, ownerHistory, content.name, content.description,
                               content.methodOfMeasurement, arrays.quantities);
  if (set.isNull()) return set;
  arrays.relatedObject.setAt(0, object);
  createPropertyRelationIfAny(&model, relationGuid, ownerHistory, VkString(), VkString(),
                              arrays.relatedObject, set);
  // Free until now (asked above), so never listed twice.
  names.add(object, content.name);
  return set;
}

}  // namespace WQ_IFCEXPORT
