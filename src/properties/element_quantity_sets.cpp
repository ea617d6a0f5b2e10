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
// Every exported product asks after its set names two or three times, so
// the pairs of object and name number sit in one open-addressed table: no
// node nor list per object, one probe of adjacent slots per question. Names
// are few: each is kept once with its number.
class QuantitySetNames {
 public:
  QuantitySetNames() = default;
  // It points into its own table of names.
  QuantitySetNames(const QuantitySetNames&) = delete;
  QuantitySetNames& operator=(const QuantitySetNames&) = delete;

  bool has(const VkDAIObjectId& object, const VkString& name) const {
    if (object.isNull() || m_slots.empty()) return false;
    const Numbers::value_type* number = numberOf(name);
    return number && !m_slots[slotOf(object, number->second)].isFree();
  }
  // The object must not be null.
  void add(const VkDAIObjectId& object, const VkString& name) {
    const Numbers::value_type* known = numberOf(name);
    if (!known) {
      known = &*m_numbers.try_emplace(name, static_cast<std::uint32_t>(m_numbers.size())).first;
      remember(known);
    }
    const std::uint32_t number = known->second;
    // Kept at most half full, so probes stay short.
    if (2 * (m_used + 1) > m_slots.size()) grow();
    Slot& slot = m_slots[slotOf(object, number)];
    if (!slot.isFree()) return;
    slot = Slot{object.database(), static_cast<std::uint32_t>(object.getHandle()), number};
    ++m_used;
  }

 private:
  using Numbers = std::unordered_map<VkString, std::uint32_t>;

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

  struct Slot {
    const VkDAI::Model* model = nullptr;
    std::uint32_t handle = 0;  // 0: free (no object has handle 0)
    std::uint32_t name = 0;
    bool isFree() const { return handle == 0; }
  };

  static std::size_t hashOf(const VkDAI::Model* model, std::uint32_t handle, std::uint32_t name) {
    // A 64-bit finaliser: handles run in sequence and names are small
    // numbers, so their bits are spread before the low ones pick a slot.
    std::uint64_t h = (std::uint64_t{name} << 32 | handle) ^ reinterpret_cast<std::uintptr_t>(model);
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ULL;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebULL;
    return static_cast<std::size_t>(h ^ (h >> 31));
  }

  // The slot holding the pair, else the free slot where it belongs.
  std::size_t slotOf(const VkDAIObjectId& object, std::uint32_t name) const {
    const auto handle = static_cast<std::uint32_t>(object.getHandle());
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hashOf(object.database(), handle, name) & mask;; i = (i + 1) & mask) {
      const Slot& slot = m_slots[i];
      if (slot.isFree() || (slot.handle == handle && slot.name == name && slot.model == object.database()))
        return i;
    }
  }

  void grow() {
    std::vector<Slot> old(std::max<std::size_t>(1024, 2 * m_slots.size()));
    old.swap(m_slots);
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
      if (slot.isFree()) continue;
      std::size_t i = hashOf(slot.model, slot.handle, slot.name) & mask;
      while (!m_slots[i].isFree()) i = (i + 1) & mask;
      m_slots[i] = slot;
    }
  }

  // Its entries stay where they are as it grows, and none is ever erased.
  Numbers m_numbers;
  mutable std::array<const Numbers::value_type*, 4> m_recent{};
  std::vector<Slot> m_slots;  // a power of two long
  std::size_t m_used = 0;
};

// True when the file writes the name's characters one for one: a surrogate
// or a value beyond Unicode is written as U+FFFD (a pair joined), so two
// such names that differ may be written alike.
bool writtenAsItStands(std::wstring_view name) {
  return std::all_of(name.begin(), name.end(), [](wchar_t c) {
    const auto code = static_cast<std::uint32_t>(c);
    return code < 0xD800 || (code > 0xDFFF && code <= 0x10FFFF);
  });
}

// The one object a set is related to, in an array kept for the run
// (export-wide state): an array made per set cost an allocation of its
// buffer and its count and their release, for every set written. The array
// is copied on write, so a relation that kept it keeps its own object.
struct RelatedObject {
  VkArray<VkDAIObjectId> ids{VkDAIObjectId()};
};

}  // namespace

bool NamedQuantities::writtenAlike(const Name& a, const Name& b) {
  if (a.text == b.text) return true;
  return !(a.asItStands && b.asItStands) && vkUtf8FromWide(a.text) == vkUtf8FromWide(b.text);
}

void NamedQuantities::add(const VkDAIObjectId& quantity, std::wstring_view name) {
  if (quantity.isNull()) return;
  const Name added{name, writtenAsItStands(name)};
  const unsigned count = m_ids.size();
  // A set holds a few quantities: their names are searched in turn.
  const unsigned inPlace = std::min<unsigned>(count, kNamesInPlace);
  for (unsigned i = 0; i < inPlace; ++i)
    if (writtenAlike(m_namesInPlace[i], added)) return;
  for (const Name& kept : m_moreNames)
    if (writtenAlike(kept, added)) return;
  // Room for a set's usual few quantities at once: growing the list one
  // step at a time cost an allocation and a copy per step.
  if (count == 0) m_ids.reserve(kNamesInPlace);
  m_ids.append(quantity);
  if (count < kNamesInPlace) {
    m_namesInPlace[count] = added;
  } else {
    m_moreNames.push_back(added);
  }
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
  const VkDAIObjectId set =
      createIfcElementQuantity(&model, setGuid, ownerHistory, content.name, content.description,
                               content.methodOfMeasurement, content.quantities.ids());
  if (set.isNull()) return set;
  VkArray<VkDAIObjectId>& related = exportStateItem<RelatedObject>().ids;
  related.setAt(0, object);
  createPropertyRelationIfAny(&model, relationGuid, ownerHistory, VkString(), VkString(), related, set);
  // Free until now (asked above), so never listed twice.
  names.add(object, content.name);
  return set;
}

}  // namespace WQ_IFCEXPORT
