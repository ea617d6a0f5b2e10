#pragma once
// The instance store of one model. Instances are numbered 1, 2, ... in the
// order they are appended and kept in one array indexed by that number; a
// number with no instance behind it (deleted, or skipped by a file that was
// read) stays unused. Inverse attributes are answered from back-reference
// lists kept per instance: every reference that some inverse attribute looks
// at is recorded when it is stored. The lists only grow; what a query must
// not count (an entry whose attribute was overwritten since, a second entry
// for a reference written twice, a source erased before the inverse
// attributes were last recalculated) is sorted out when the list is read.
// Each instance also counts the references the live instances hold to it, kept
// as values are written, appended and erased, so that the search for
// unreferenced instances at the end of a run needs no walk of every value.
// Internal to the library.

#include <cstdint>
#include <functional>
#include <vector>

#include "dai/vk_dai_arena.h"
#include "dai/vk_dai_pages.h"
#include "dai/vk_dai_schema.h"

namespace VkDAI::detail {

enum class RecordState : std::uint8_t { kAbsent, kLive, kErased };

struct Record {
  Value* attributes;
  std::uint32_t firstBackRef;  // 0: none
  std::uint16_t entity;        // entity index in the schema
  RecordState state;
  // False for an absent number and for an instance erased before the inverse
  // attributes were last recalculated: its references count no longer.
  bool countsInInverses;
};
static_assert(sizeof(Record) == 16, "records must stay small");

class ModelStore {
 public:
  explicit ModelStore(const Schema* schema);

  const Schema* schema() const { return m_schema; }
  Arena& arena() { return m_arena; }
  const Arena& arena() const { return m_arena; }

  // Attribute values for a new instance: unset, derived positions marked.
  Value* newAttributes(const Entity& entity);
  // Appends under the next number, or under the given one when it is above
  // every number used so far. Returns the number. A reader that stores
  // references before their targets exist passes noteReferences false and
  // rebuilds the inverse index at the end.
  std::uint32_t append(const Entity& entity, Value* attributes, std::uint32_t handle = 0,
                       bool noteReferences = true);
  void erase(std::uint32_t handle);

  std::uint32_t lastHandle() const { return static_cast<std::uint32_t>(m_records.size()); }
  std::uint32_t liveCount() const { return m_live; }
  // Handle 0 wraps to the largest index: one test finds it and those
  // beyond the table.
  const Record* record(std::uint32_t handle) const {
    return handle - 1u < m_records.size() ? &m_records[handle - 1u] : nullptr;
  }
  bool isLive(std::uint32_t handle) const {
    const Record* r = record(handle);
    return r && r->state == RecordState::kLive;
  }
  bool isErased(std::uint32_t handle) const {
    const Record* r = record(handle);
    return r && r->state == RecordState::kErased;
  }
  const Entity& entityOf(const Record& r) const { return *m_entities[r.entity]; }

  // Writes one attribute of a live instance, its references noted for the
  // inverse attributes and counted as uses.
  void write(std::uint32_t handle, unsigned position, const Value& value);
  // Forgets all back references and uses and records those of the live
  // instances: for a reader that appended without noting references.
  void rebuildInverseIndex();
  // Stops counting the references of the instances erased since the last
  // call (or rebuild) in the inverse attributes.
  void forgetErasedSources();
  // The instances whose FOR attribute refers to the target, ascending.
  void collectInverse(std::uint32_t target, const InverseAttribute& inverse,
                      std::vector<std::uint32_t>& out) const;
  // Whether collectInverse would find any: stops at the first.
  bool hasInverse(std::uint32_t target, const InverseAttribute& inverse) const;
  // Erases the live instances that no live instance refers to and whose
  // entity removable accepts, then those that only the erased ones referred
  // to, until none is left. Returns how many it erased.
  std::uint32_t eraseUnreferenced(const std::function<bool(const Entity&)>& removable);

 private:
  struct BackRef {
    std::uint32_t source;
    std::uint32_t next;
    std::uint16_t position;
  };
  // Whether the back reference is one of the target's in the inverse.
  bool counts(const BackRef& b, std::uint32_t target, const InverseAttribute& inverse) const;
  void noteValue(std::uint32_t source, unsigned position, const Value& value);
  void noteReference(std::uint32_t source, unsigned position, std::uint32_t target);
  // Notes and counts the references of an instance appended (or of every
  // live one, rebuilding).
  void noteAndCountReferences(std::uint32_t handle);
  // The positions of the entity whose values may hold a reference.
  std::uint64_t referencePositions(const Entity& entity) const;
  // Calls visit with each reference the instance holds at those positions.
  template <typename Visit>
  void forEachTarget(std::uint32_t handle, const Visit& visit) const;
  // Adds delta to the uses of every instance the value (or the instance's
  // values) refer to.
  void countUses(const Value& value, std::uint32_t delta);
  void countUsesOf(std::uint32_t handle, std::uint32_t delta);
  void addUses(std::uint32_t target, std::uint32_t delta);

  const Schema* m_schema;
  // The schema's entities by index, looked up for every reference checked,
  // written and counted: one load each rather than a walk of the schema's
  // blocks of entities.
  std::vector<const Entity*> m_entities;
  // The two tables that grow with the model; they grow without a copy.
  MappedTable<Record> m_records;
  MappedTable<BackRef> m_backRefs;  // entry 0 ends every list
  // Per instance number (less one): the references live instances hold to it.
  MappedTable<std::uint32_t> m_uses;
  std::vector<std::uint32_t> m_erasedSinceRecalc;
  Arena m_arena;
  std::uint32_t m_live = 0;
  // A reader's values were not checked against the attribute types: a
  // reference may stand at any position.
  bool m_typesUnchecked = false;
};

// True when the value is, or holds at any depth, a reference to the target.
bool refersTo(const Value& value, std::uint32_t target);

}  // namespace VkDAI::detail
