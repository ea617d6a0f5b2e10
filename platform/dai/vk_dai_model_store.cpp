#include "dai/vk_dai_model_store.h"

#include <algorithm>
#include <bit>

#include "kernel/vk_error.h"

namespace VkDAI::detail {

namespace {

// Calls visit with the handle of each reference the value holds, at any depth.
template <typename Visit>
void forEachReference(const Value& value, const Visit& visit) {
  if (value.kind == ValueKind::kRef) {
    visit(value.ref);
  } else if (value.kind == ValueKind::kAggregate) {
    for (std::uint32_t i = 0; i < value.count; ++i) forEachReference(value.items[i], visit);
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
  }
  m_records.push_back(
      Record{attributes, 0, static_cast<std::uint16_t>(entity.index()), RecordState::kLive, true});
  ++m_live;
  const std::uint32_t number = lastHandle();
  if (noteReferences) {
    noteRecord(number);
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
}

void ModelStore::noteRecord(std::uint32_t handle) {
  const Record& r = m_records[handle - 1];
  std::uint64_t mask = entityOf(r).inverseSourceMask();
  for (unsigned position = 0; mask; ++position, mask >>= 1) {
    if (mask & 1u) noteValue(handle, position, r.attributes[position]);
  }
}

void ModelStore::noteReferences(std::uint32_t handle, unsigned position) {
  const Record* r = record(handle);
  if (!r || r->state != RecordState::kLive) return;
  if ((entityOf(*r).inverseSourceMask() >> position) & 1u)
    noteValue(handle, position, r->attributes[position]);
}

void ModelStore::noteValue(std::uint32_t source, unsigned position, const Value& value) {
  if (value.kind == ValueKind::kAggregate) {
    for (std::uint32_t i = 0; i < value.count; ++i) noteValue(source, position, value.items[i]);
    return;
  }
  if (value.kind != ValueKind::kRef || !record(value.ref)) return;
  Record& target = m_records[value.ref - 1];
  m_backRefs.push_back(BackRef{source, target.firstBackRef, static_cast<std::uint16_t>(position)});
  target.firstBackRef = static_cast<std::uint32_t>(m_backRefs.size() - 1);
}

void ModelStore::rebuildInverseIndex() {
  m_backRefs.resize(1);
  for (Record& r : m_records) r.firstBackRef = 0;
  for (std::uint32_t handle = 1; handle <= m_records.size(); ++handle) {
    if (m_records[handle - 1].state == RecordState::kLive) noteRecord(handle);
  }
  forgetErasedSources();
}

void ModelStore::forgetErasedSources() {
  for (std::uint32_t handle : m_erasedSinceRecalc) m_records[handle - 1].countsInInverses = false;
  m_erasedSinceRecalc.clear();
}

void ModelStore::collectInverse(std::uint32_t target, const InverseAttribute& inverse,
                                std::vector<std::uint32_t>& out) const {
  out.clear();
  const Record* t = record(target);
  if (!t) return;
  for (std::uint32_t node = t->firstBackRef; node; node = m_backRefs[node].next) {
    const BackRef& b = m_backRefs[node];
    if (b.position != inverse.forPosition()) continue;
    const Record& source = m_records[b.source - 1];
    if (!source.countsInInverses) continue;
    if (!inverse.referencingEntity()->isSupertypeOf(&entityOf(source))) continue;
    if (refersTo(source.attributes[b.position], target)) out.push_back(b.source);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

std::uint32_t ModelStore::eraseUnreferenced(const std::function<bool(const Entity&)>& removable) {
  // Only the positions that can hold a reference are looked at: lists of
  // coordinates and indices, most of the values there are, are skipped.
  const auto forEachTarget = [this](std::uint32_t handle, const auto& visit) {
    const Record& r = m_records[handle - 1];
    const Entity& entity = entityOf(r);
    const unsigned count = entity.attributeCount();
    const std::uint64_t positions = !m_typesUnchecked ? entity.referenceMask()
                                    : count == 0      ? 0
                                                      : ~std::uint64_t{0} >> (64 - count);
    for (std::uint64_t mask = positions; mask; mask &= mask - 1) {
      forEachReference(r.attributes[std::countr_zero(mask)], visit);
    }
  };
  // Uses per handle, counted over live instances only: what an erased
  // instance refers to is not written. The uses of an erased target are
  // counted too, unread: that spares a look at every target's record.
  std::vector<std::uint32_t> uses(m_records.size() + 1, 0);
  for (std::uint32_t handle = 1; handle <= lastHandle(); ++handle) {
    if (isLive(handle)) {
      forEachTarget(handle, [&](std::uint32_t target) {
        if (target < uses.size()) ++uses[target];
      });
    }
  }
  // The answer per entity, asked once.
  std::vector<std::int8_t> accepted(m_schema->entityCount(), -1);
  const auto isRemovable = [&](std::uint32_t handle) {
    const Record& r = m_records[handle - 1];
    if (accepted[r.entity] < 0) accepted[r.entity] = removable(entityOf(r)) ? 1 : 0;
    return accepted[r.entity] == 1;
  };
  std::vector<std::uint32_t> pending;
  for (std::uint32_t handle = lastHandle(); handle >= 1; --handle) {
    if (isLive(handle) && uses[handle] == 0 && isRemovable(handle)) pending.push_back(handle);
  }
  std::uint32_t erased = 0;
  while (!pending.empty()) {
    const std::uint32_t handle = pending.back();
    pending.pop_back();
    if (!isLive(handle)) continue;
    // Erased before its targets are let go, so that a reference it holds
    // twice counts down twice but cannot queue the instance itself again.
    erase(handle);
    ++erased;
    forEachTarget(handle, [&](std::uint32_t target) {
      if (isLive(target) && --uses[target] == 0 && isRemovable(target)) pending.push_back(target);
    });
  }
  return erased;
}

}  // namespace VkDAI::detail
