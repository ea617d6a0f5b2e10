#include "dai/vk_dai_model_store.h"

#include <algorithm>
#include <bit>

#include "kernel/vk_error.h"

namespace VkDAI::detail {

namespace {

// Calls visit with the handle of each reference the aggregate holds, at any depth.
template <typename Visit>
void forEachNestedReference(const Value& aggregate, const Visit& visit) {
  for (std::uint32_t i = 0; i < aggregate.count; ++i) {
    const Value& item = aggregate.items[i];
    if (item.kind == ValueKind::kRef) {
      visit(item.ref);
    } else if (item.kind == ValueKind::kAggregate) {
      forEachNestedReference(item, visit);
    }
  }
}

// Calls visit with the handle of each reference the value holds, at any
// depth. Every instance appended is walked so: a reference or a list of
// them, nearly all there are, is visited here without a call per item.
template <typename Visit>
void forEachReference(const Value& value, const Visit& visit) {
  if (value.kind == ValueKind::kRef) {
    visit(value.ref);
  } else if (value.kind == ValueKind::kAggregate) {
    forEachNestedReference(value, visit);
  }
}

}  // namespace

bool refersTo(const Value& value, std::uint32_t target) {
  if (value.kind == ValueKind::kRef) return value.ref == target;
  if (value.kind != ValueKind::kAggregate) return false;
  for (std::uint32_t i = 0; i < value.count; ++i) {
    if (refersTo(value.items[i], target)) return true;
  }
  return false;
}

ModelStore::ModelStore(const Schema* schema) : m_schema(schema) {
  m_entities.reserve(schema->entityCount());
  for (unsigned i = 0; i < schema->entityCount(); ++i) m_entities.push_back(schema->entityAt(i));
  m_backRefs.resize(1, BackRef{0, 0, 0});
}

Value* ModelStore::newAttributes(const Entity& entity) {
  Value* values = m_arena.allocateValues(entity.attributeCount());
  for (std::uint64_t mask = entity.derivedMask(); mask; mask &= mask - 1)
    values[std::countr_zero(mask)].kind = ValueKind::kDerived;
  return values;
}

std::uint32_t ModelStore::append(const Entity& entity, Value* attributes, std::uint32_t handle,
                                 bool noteReferences) {
  if (m_records.size() >= 0xFFFFFFFEu) throw VkError(eOutOfMemory, L"The model holds too many instances");
  if (handle > m_records.size() + 1) {
    m_records.resize(handle - 1, Record{nullptr, 0, 0, RecordState::kAbsent, false});
    m_uses.resize(handle - 1, 0);
  }
  m_records.push_back(
      Record{attributes, 0, static_cast<std::uint16_t>(entity.index()), RecordState::kLive, true});
  m_uses.push_back(0);
  ++m_live;
  const std::uint32_t number = lastHandle();
  if (noteReferences) {
    noteAndCountReferences(number);
  } else {
    m_typesUnchecked = true;
  }
  return number;
}

void ModelStore::erase(std::uint32_t handle) {
  if (!isLive(handle)) return;
  m_records[handle - 1].state = RecordState::kErased;
  --m_live;
  m_erasedSinceRecalc.push_back(handle);
  // What an erased instance refers to is not written: those uses end.
  countUsesOf(handle, ~std::uint32_t{0});
}

std::uint64_t ModelStore::referencePositions(const Entity& entity) const {
  // Only the positions that can hold a reference are looked at: lists of
  // coordinates and indices, most of the values there are, are skipped. A
  // reader's values were not checked against the types: any may.
  const unsigned count = entity.attributeCount();
  if (!m_typesUnchecked) return entity.referenceMask();
  return count == 0 ? 0 : ~std::uint64_t{0} >> (64 - count);
}

template <typename Visit>
void ModelStore::forEachTarget(std::uint32_t handle, const Visit& visit) const {
  const Record& r = m_records[handle - 1];
  for (std::uint64_t mask = referencePositions(entityOf(r)); mask; mask &= mask - 1)
    forEachReference(r.attributes[std::countr_zero(mask)], visit);
}

void ModelStore::countUses(const Value& value, std::uint32_t delta) {
  forEachReference(value, [&](std::uint32_t target) { addUses(target, delta); });
}

void ModelStore::countUsesOf(std::uint32_t handle, std::uint32_t delta) {
  forEachTarget(handle, [&](std::uint32_t target) { addUses(target, delta); });
}

void ModelStore::addUses(std::uint32_t target, std::uint32_t delta) {
  // Target 0 wraps past the table, as in record().
  if (target - 1u < m_uses.size()) m_uses[target - 1u] += delta;
}

void ModelStore::noteAndCountReferences(std::uint32_t handle) {
  const Record& r = m_records[handle - 1];
  const Entity& entity = entityOf(r);
  const std::uint64_t noted = entity.inverseSourceMask(), counted = referencePositions(entity);
  // Every instance appended takes this walk, each position once: first
  // those only counted, most of them, without a test per reference for
  // what else to do, then those an inverse attribute looks at.
  for (std::uint64_t mask = counted & ~noted; mask; mask &= mask - 1) {
    forEachReference(r.attributes[std::countr_zero(mask)], [&](std::uint32_t target) { addUses(target, 1); });
  }
  for (std::uint64_t mask = noted; mask; mask &= mask - 1) {
    const auto position = static_cast<unsigned>(std::countr_zero(mask));
    const bool counts = (counted >> position) & 1u;
    forEachReference(r.attributes[position], [&](std::uint32_t target) {
      if (counts) addUses(target, 1);
      noteReference(handle, position, target);
    });
  }
}

void ModelStore::write(std::uint32_t handle, unsigned position, const Value& value) {
  Record& r = m_records[handle - 1];
  const Entity& entity = entityOf(r);
  // Unsigned counts: adding all ones takes one off.
  const bool counted = (referencePositions(entity) >> position) & 1u;
  if (counted) countUses(r.attributes[position], ~std::uint32_t{0});
  r.attributes[position] = value;
  if (counted) countUses(value, 1);
  if ((entity.inverseSourceMask() >> position) & 1u) noteValue(handle, position, value);
}

void ModelStore::noteValue(std::uint32_t source, unsigned position, const Value& value) {
  forEachReference(value, [&](std::uint32_t target) { noteReference(source, position, target); });
}

void ModelStore::noteReference(std::uint32_t source, unsigned position, std::uint32_t target) {
  if (!record(target)) return;
  Record& r = m_records[target - 1];
  m_backRefs.push_back(BackRef{source, r.firstBackRef, static_cast<std::uint16_t>(position)});
  r.firstBackRef = static_cast<std::uint32_t>(m_backRefs.size() - 1);
}

void ModelStore::rebuildInverseIndex() {
  m_backRefs.resize(1);
  for (Record& r : m_records) r.firstBackRef = 0;
  for (std::uint32_t& uses : m_uses) uses = 0;
  for (std::uint32_t handle = 1; handle <= m_records.size(); ++handle) {
    if (m_records[handle - 1].state == RecordState::kLive) noteAndCountReferences(handle);
  }
  forgetErasedSources();
}

void ModelStore::forgetErasedSources() {
  for (std::uint32_t handle : m_erasedSinceRecalc) m_records[handle - 1].countsInInverses = false;
  m_erasedSinceRecalc.clear();
}

bool ModelStore::counts(const BackRef& b, std::uint32_t target, const InverseAttribute& inverse) const {
  if (b.position != inverse.forPosition()) return false;
  const Record& source = m_records[b.source - 1];
  return source.countsInInverses && inverse.referencingEntity()->isSupertypeOf(&entityOf(source)) &&
         refersTo(source.attributes[b.position], target);
}

void ModelStore::collectInverse(std::uint32_t target, const InverseAttribute& inverse,
                                std::vector<std::uint32_t>& out) const {
  out.clear();
  const Record* t = record(target);
  if (!t) return;
  for (std::uint32_t node = t->firstBackRef; node; node = m_backRefs[node].next) {
    if (counts(m_backRefs[node], target, inverse)) out.push_back(m_backRefs[node].source);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

bool ModelStore::hasInverse(std::uint32_t target, const InverseAttribute& inverse) const {
  const Record* t = record(target);
  if (!t) return false;
  for (std::uint32_t node = t->firstBackRef; node; node = m_backRefs[node].next) {
    if (counts(m_backRefs[node], target, inverse)) return true;
  }
  return false;
}

std::uint32_t ModelStore::eraseUnreferenced(const std::function<bool(const Entity&)>& removable) {
  // The answer per entity, asked once.
  std::vector<std::int8_t> accepted(m_schema->entityCount(), -1);
  const auto isRemovable = [&](std::uint32_t handle) {
    const Record& r = m_records[handle - 1];
    if (accepted[r.entity] < 0) accepted[r.entity] = removable(entityOf(r)) ? 1 : 0;
    return accepted[r.entity] == 1;
  };
  std::vector<std::uint32_t> pending;
  for (std::uint32_t handle = lastHandle(); handle >= 1; --handle) {
    if (isLive(handle) && m_uses[handle - 1] == 0 && isRemovable(handle)) pending.push_back(handle);
  }
  std::uint32_t erased = 0;
  while (!pending.empty()) {
    const std::uint32_t handle = pending.back();
    pending.pop_back();
    if (!isLive(handle)) continue;
    // Erasing counts its targets' uses down (a reference it holds twice,
    // twice); one that reaches none may go too. A target held twice is
    // queued twice and the second time found erased; the instance itself,
    // erased, is not queued again.
    erase(handle);
    ++erased;
    forEachTarget(handle, [&](std::uint32_t target) {
      if (isLive(target) && m_uses[target - 1] == 0 && isRemovable(target)) pending.push_back(target);
    });
  }
  return erased;
}

}  // namespace VkDAI::detail
