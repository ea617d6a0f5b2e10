/*
 * Maps keys to objects and gives each entry a numeric id that is its slot in a vector. Access by
 * key first finds the id in a hash index and then takes the path by id. The index holds exactly
 * the live entries, so adding, renaming and removing must change vector and index together. Slots
 * are not reused, and iterators walk them in order, skipping the holes.
 */
#include "kernel/vk_rx_dictionary.h"

#include <unordered_map>
#include <vector>

#include "kernel/vk_error.h"
#include "kernel/vk_rx_object_impl.h"

VK_RX_DEFINE_MEMBERS(VkRxDictionaryIterator, VkRxObject)
VK_RX_DEFINE_MEMBERS(VkRxDictionary, VkRxObject)
VK_RX_DEFINE_MEMBERS(VkRxPropDesc, VkRxObject)

namespace {

// Entries in id order; a removed entry leaves a hole so that ids stay put.
class Dictionary : public VkRxDictionary {
 public:
  VkRxObjectPtr getAt(unsigned id) const override { return live(id) ? m_entries[id].object : nullptr; }
  // An unknown key gives kNoId, which live() must reject; this relies on kNoId lying beyond any
  // slot number.
  VkRxObjectPtr getAt(const VkString& key) const override { return getAt(idAt(key)); }

  VkRxObjectPtr putAt(unsigned id, VkRxObject* object) override {
    if (!live(id)) throw VkError(eInvalidIndex);
    VkRxObjectPtr previous = m_entries[id].object;
    m_entries[id].object = object;
    return previous;
  }
  VkRxObjectPtr putAt(const VkString& key, VkRxObject* object, unsigned* id) override {
    const unsigned existing = idAt(key);
    // A new entry goes to the end, so its id is the size before the push. The index entry below
    // must be made before the push for the same reason.
    if (id) *id = existing == kNoId ? static_cast<unsigned>(m_entries.size()) : existing;
    if (existing != kNoId) return putAt(existing, object);
    m_index.emplace(key, static_cast<unsigned>(m_entries.size()));
    m_entries.push_back({key, object, true});
    ++m_count;
    return nullptr;
  }
  bool resetKey(unsigned id, const VkString& newKey) override {
    // The entry's own present key counts as taken too, so renaming it to itself returns false.
    if (!live(id) || has(newKey)) return false;
    // The old key is needed to find the index entry, so this comes before it is overwritten.
    m_index.erase(m_entries[id].key);
    m_entries[id].key = newKey;
    m_index.emplace(newKey, id);
    return true;
  }
  VkRxObjectPtr remove(const VkString& key) override { return remove(idAt(key)); }
  VkRxObjectPtr remove(unsigned id) override {
    if (!live(id)) return nullptr;
    Entry& e = m_entries[id];
    m_index.erase(e.key);
    // The slot remains as a hole. After adding A, B, C as 0, 1, 2 and removing B, adding B again
    // gives it id 3.
    e.live = false;
    --m_count;
    return std::exchange(e.object, nullptr);
  }
  bool has(unsigned id) const override { return live(id); }
  bool has(const VkString& key) const override { return m_index.count(key) != 0; }
  unsigned idAt(const VkString& key) const override {
    const auto it = m_index.find(key);
    return it == m_index.end() ? kNoId : it->second;
  }
  VkString keyAt(unsigned id) const override { return live(id) ? m_entries[id].key : VkString(); }
  unsigned numEntries() const override { return m_count; }
  VkRxDictionaryIteratorPtr newIterator() const override;
  bool isCaseSensitive() const override { return true; }
  void reserve(unsigned n) override { m_entries.reserve(n); }

  // The first live id at or after the given one; size when none.
  unsigned nextLive(unsigned id) const {
    while (id < m_entries.size() && !m_entries[id].live) ++id;
    return id;
  }
  // Counts the holes as well, unlike numEntries, and so bounds the ids in use.
  unsigned capacityIds() const { return static_cast<unsigned>(m_entries.size()); }

 private:
  struct Entry {
    VkString key;
    VkRxObjectPtr object;
    bool live;
  };
  bool live(unsigned id) const { return id < m_entries.size() && m_entries[id].live; }

  std::vector<Entry> m_entries;
  std::unordered_map<VkString, unsigned> m_index;
  unsigned m_count = 0;
};

class DictionaryIterator : public VkRxDictionaryIterator {
 public:
  // Starts on the first live entry, so an empty dictionary is done at once.
  explicit DictionaryIterator(const Dictionary* dict)
      : m_dict(const_cast<Dictionary*>(dict)), m_id(dict->nextLive(0)) {}
  bool done() const override { return m_id >= m_dict->capacityIds(); }
  bool next() override {
    if (done()) return false;
    // The size is read afresh at each step, so entries added during the walk are visited too. If
    // the current entry is removed, its key reads as empty and its object as null until the next
    // step.
    m_id = m_dict->nextLive(m_id + 1);
    return !done();
  }
  VkString getKey() const override { return m_dict->keyAt(m_id); }
  unsigned id() const override { return m_id; }
  VkRxObjectPtr object() const override { return m_dict->getAt(m_id); }

 private:
  VkSmartPtr<Dictionary> m_dict;  // keeps the dictionary alive while iterating
  unsigned m_id;
};

VkRxDictionaryIteratorPtr Dictionary::newIterator() const {
  return VkRxObjectImpl<DictionaryIterator, VkRxDictionaryIterator>::createObject(this);
}

}  // namespace

VkRxDictionaryPtr vkrxCreateRxDictionary() {
  return VkRxObjectImpl<Dictionary, VkRxDictionary>::createObject();
}
