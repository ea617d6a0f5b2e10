#include "properties/psd_property_sets.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <map>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dai/vk_dai_instance.h"
#include "ifc/creators_properties.h"
#include "ifc/global_id.h"
#include "ifc/parameter_cache.h"
#include "kernel/vk_error.h"
#include "properties/calculator_registry.h"
#include "properties/lent_lists.h"
#include "properties/parameter_overrides.h"
#include "properties/parameter_properties.h"
#include "properties/property_calculator.h"
#include "properties/value_type_names.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "run/fatal_errors.h"

namespace WQ_IFCEXPORT {

namespace {

using Instance = VkSmartPtr<VkDAI::ApplicationInstance>;

// One property of a definition as the writer needs it.
// Everything that depends on the definition alone is resolved when it is
// read, not again for every element.
struct PsdProperty {
  PropertyKind kind = PropertyKinds::kSingleValue;
  PropertyValueType valueType = PropertyValueTypes::kLabel;
  PropertyValueType secondValueType = PropertyValueTypes::kText;
  VkHvObjectId builtInOverride;
  // The property's name, first of the names its parameter is looked for
  // under; the set-qualified name is also the parameter that overrides a
  // calculated value.
  ParameterNames parameterNames;
  const PropertyCalculator* calculator = nullptr;
};

// For each property of a set, by position, whether a type element was found
// not to give it: every instance of a type asks it for the same properties,
// and a type carries few of them. The positions not known missing are also
// kept in a list, so that an instance visits only those: the list is brought
// up to date after each visit of the set (see refresh), not while a visit
// walks it.
struct MissingOnType {
  explicit MissingOnType(std::size_t properties) : missing(properties, false), mayGive(properties) {
    for (std::size_t position = 0; position < properties; ++position) mayGive[position] = position;
  }
  bool isMissing(std::size_t position) const { return missing[position]; }
  void noteMissing(std::size_t position) {
    stale = stale || !missing[position];
    missing[position] = true;
  }
  const std::vector<std::size_t>& positionsNotMissing() const { return mayGive; }
  void refresh() {
    if (!stale) return;
    std::erase_if(mayGive, [&](std::size_t position) { return missing[position]; });
    stale = false;
  }

 private:
  std::vector<unsigned char> missing;
  std::vector<std::size_t> mayGive;
  bool stale = false;
};

struct PsdSet {
  VkString name;
  // The same for every set of the name in this run: the sets of one name
  // make one property set per instance.
  unsigned nameId = 0;
  VkString definition;
  std::vector<PsdProperty> properties;
  // The positions of the properties with a calculator or a built-in
  // parameter, ascending: asked of every element, whatever its parameters.
  std::vector<std::size_t> askedOfAll;
  std::unordered_map<VkHvObjectId, MissingOnType> missingOnTypes;
};

// The sets of one list of applicable definitions, which every instance the
// store gives that list asks for: found once per list, with the parameter
// names of all their properties in one list, so that which of them an
// element has is worked out once per element, not once per set. Most of
// them are not the element's, and which are is the same for the elements
// of one type.
struct PsdGroup {
  std::vector<PsdSet*> sets;
  // Where the names of each set's properties start in parameterKeys.
  std::vector<std::size_t> firstKeys;
  ParameterKeyList parameterKeys;
  // The most properties one of the sets has: room for the properties made
  // of any of them, so that one list serves all the sets of an instance.
  std::size_t largestSet = 0;
};

// Lists of definitions, found by their ids without copying them.
struct DefinitionsHash {
  using is_transparent = void;
  std::size_t operator()(std::span<const VkDAIObjectId> ids) const noexcept {
    std::size_t hash = ids.size();
    for (const VkDAIObjectId& id : ids) hash = hash * 1099511628211u ^ std::hash<VkDAIObjectId>()(id);
    return hash;
  }
};
struct DefinitionsEqual {
  using is_transparent = void;
  bool operator()(std::span<const VkDAIObjectId> a, std::span<const VkDAIObjectId> b) const noexcept {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
};

// The lists a visit of an instance's sets fills: the property set made for
// each set name, and the properties of the set being made.
struct VisitLists {
  std::vector<std::pair<unsigned, VkDAIObjectId>> written;
  VkArray<VkDAIObjectId> properties;
  void clear() {
    written.clear();
    properties.clear();
  }
};

// The definitions read so far in this run: each is read once, however many
// instances it applies to.
struct PsdSetCache {
  std::unordered_map<VkDAIObjectId, PsdSet> sets;
  std::map<VkString, unsigned> nameIds;
  std::unordered_map<std::vector<VkDAIObjectId>, PsdGroup, DefinitionsHash, DefinitionsEqual> groups;
  // Lent to each instance's visit.
  VisitLists lists;
};

Instance open(const VkDAIObjectId& id) {
  return id.isNull() ? Instance() : Instance(id.openObject());
}

VkString text(const Instance& instance, const char* attribute) {
  VkAnsiString value;
  if (instance) instance->getAttr(attribute).getValue(value);
  return VkString(value);
}

Instance reference(const Instance& instance, const char* attribute) {
  VkDAIObjectId id;
  if (instance) instance->getAttr(attribute).getValue(id);
  return open(id);
}

// The value type a property type's data type object names; fallback when it
// names none.
PropertyValueType dataTypeOf(const Instance& holder, PropertyValueType fallback) {
  const Instance dataType = reference(holder, "datatype");
  return dataType ? ifcValueTypeFromName(VkAnsiString(text(dataType, "datatype")).view()) : fallback;
}

// The properties a single, bounded or table type makes; nothing for the others.
bool readPropertyType(const Instance& type, PsdProperty& property) {
  property.kind = psdPropertyKindFromName(type->typeName().view());
  switch (property.kind) {
    case PropertyKinds::kSingleValue:
    case PropertyKinds::kBoundedValue:
      property.valueType = dataTypeOf(type, PropertyValueTypes::kLabel);
      property.secondValueType = PropertyValueTypes::kText;
      return true;
    case PropertyKinds::kTableValue:
      // The defined values are the property's own; the defining values are
      // the second type, which the table's rows read their first column as.
      property.valueType = dataTypeOf(reference(type, "definedvalue"), PropertyValueTypes::kText);
      property.secondValueType = dataTypeOf(reference(type, "definingvalue"), PropertyValueTypes::kLabel);
      return true;
    default:
      return false;
  }
}

const PropertyCalculator* registeredCalculator(const VkString& propertyName) {
  const PropertyCalculatorRegistry& calculators = getPropertyCalculatorRegistry();
  const auto found = calculators.find(VkAnsiString(propertyName));
  return found == calculators.end() ? nullptr : found->second;
}

PsdSet& readDefinition(PsdSetCache& cache, const VkDAIObjectId& id) {
  const auto found = cache.sets.find(id);
  if (found != cache.sets.end()) return found->second;
  PsdSet set;
  const Instance definition = open(id);
  set.name = text(definition, "name");
  set.nameId = cache.nameIds.try_emplace(set.name, static_cast<unsigned>(cache.nameIds.size())).first->second;
  set.definition = text(definition, "definition");
  VkArray<VkDAIObjectId> properties;
  if (definition) definition->getAttr("propertydefs").getValue(properties);
  for (const VkDAIObjectId& propertyId : properties) {
    const Instance property = open(propertyId);
    const Instance type = reference(property, "propertytype");
    if (!type) continue;
    PsdProperty read;
    const VkString name = text(property, "name");
    if (name.isEmpty() || !readPropertyType(type, read)) continue;
    read.builtInOverride = resolveBuiltInParameterOverride(set.name, name);
    read.parameterNames = ParameterNames(set.name, name);
    read.calculator = registeredCalculator(name);
    set.properties.push_back(std::move(read));
  }
  for (std::size_t position = 0; position < set.properties.size(); ++position) {
    const PsdProperty& property = set.properties[position];
    if (property.calculator || !property.builtInOverride.isNull()) set.askedOfAll.push_back(position);
  }
  return cache.sets.emplace(id, std::move(set)).first->second;
}

PsdGroup& readGroup(PsdSetCache& cache, const VkArray<VkDAIObjectId>& definitions) {
  const std::span<const VkDAIObjectId> ids(definitions.begin(), definitions.end());
  const auto found = cache.groups.find(ids);
  if (found != cache.groups.end()) return found->second;
  PsdGroup group;
  std::vector<ParameterKey> keys;
  for (const VkDAIObjectId& definition : definitions) {
    PsdSet& set = readDefinition(cache, definition);
    group.sets.push_back(&set);
    group.firstKeys.push_back(keys.size());
    group.largestSet = std::max(group.largestSet, set.properties.size());
    for (const PsdProperty& property : set.properties) keys.push_back(property.parameterNames.name.key());
  }
  group.parameterKeys = ParameterKeyList(std::move(keys));
  return cache.groups.emplace(std::vector<VkDAIObjectId>(ids.begin(), ids.end()), std::move(group))
      .first->second;
}

constexpr std::size_t kNoPosition = std::numeric_limits<std::size_t>::max();

// Which of a set's parameter names, by position, the element has; none
// known when indexing the element failed. The set's properties are visited
// in order, so the positions the element has are walked along with them
// rather than each property's looked up.
class OnElement {
 public:
  OnElement() = default;
  OnElement(const ParameterKeyList::Presence& presence, std::size_t firstKey, std::size_t count)
      : m_known(true),
        m_at(std::lower_bound(presence.positions.begin(), presence.positions.end(), firstKey)),
        m_end(presence.positions.end()),
        m_firstKey(firstKey),
        m_endKey(firstKey + count) {}

  bool isKnown() const { return m_known; }
  // The first position from the one given that the element has;
  // kNoPosition for none. Asked of ascending positions only.
  std::size_t firstFrom(std::size_t position) {
    const std::size_t key = m_firstKey + position;
    while (m_at != m_end && *m_at < key) ++m_at;
    return m_at != m_end && *m_at < m_endKey ? *m_at - m_firstKey : kNoPosition;
  }
  bool has(std::size_t position) { return firstFrom(position) == position; }

 private:
  using Positions = std::vector<std::size_t>::const_iterator;
  bool m_known = false;
  Positions m_at;
  Positions m_end;
  std::size_t m_firstKey = 0;
  std::size_t m_endKey = 0;
};

// Ascending positions walked along with a visit of a set's properties.
class PositionWalk {
 public:
  explicit PositionWalk(std::span<const std::size_t> positions = {}) : m_rest(positions) {}
  std::size_t next() const { return m_rest.empty() ? kNoPosition : m_rest.front(); }
  // Past the position, when it is the next.
  void pass(std::size_t position) {
    if (next() == position) m_rest = m_rest.subspan(1);
  }

 private:
  std::span<const std::size_t> m_rest;
};

VkDAIObjectId calculatedProperty(VkDAI::Model& model, const PsdProperty& property,
                                 const ElementWithType& element, const VkHvElement* typeElement,
                                 const IFCExtrusionCreationData* extrusion) {
  if (!property.calculator) return VkDAIObjectId();
  CalculationRequest request(property.parameterNames.name, property.parameterNames.inSet);
  request.file = &model;
  request.extrusion = extrusion;
  request.element = &element.element();
  request.elementWithType = &element;
  request.fallbackElement = typeElement;
  request.valueType = property.valueType;
  request.kind = property.kind;
  return property.calculator->calculateProperty(request);
}

// What the set's properties are known not to be on the type holder; null
// when there is no type to ask.
MissingOnType* missingOnTypeOf(PsdSet& set, const ParameterHolder& type) {
  if (!type.element || type.element->objectId().isNull()) return nullptr;
  return &set.missingOnTypes.try_emplace(type.element->objectId(), set.properties.size()).first->second;
}

// The property from the element's parameters (unless it is known not to
// carry the property's parameter), else from its type's.
VkDAIObjectId parameterProperty(VkDAI::Model& model, const PsdProperty& property,
                                const ParameterHolders& holders, bool notOnElement,
                                MissingOnType* missingOnType, std::size_t position) {
  const auto on = [&](const ParameterHolder& holder) {
    return createPropertyOnHolder(model, holder, property.valueType, property.secondValueType, property.kind,
                                  property.parameterNames.name.text(), property.parameterNames,
                                  property.builtInOverride);
  };
  const VkDAIObjectId own = notOnElement ? VkDAIObjectId() : on(holders[0]);
  const ParameterHolder& type = holders[1];
  if (!own.isNull() || !type.element) return own;
  if (missingOnType && missingOnType->isMissing(position)) return VkDAIObjectId();
  const VkDAIObjectId fromType = on(type);
  if (fromType.isNull() && missingOnType) missingOnType->noteMissing(position);
  return fromType;
}

// The set's properties for the element, in place of what the list held.
// Most properties of a set are neither the element's nor its type's: when
// the element is read by the property names alone, which of them it has is
// known, and what its type lacks is known, only the positions that can give
// a property are visited
// (those with a calculator or a built-in parameter, the element's own, and
// those the type is not known to lack), in order. Any other would make
// nothing, and ask nothing on the way.
void makeProperties(VkDAI::Model& model, PsdSet& set, const ParameterHolders& holders, OnElement onElement,
                    const ElementWithType& elementWithType, const VkHvElement* typeElement,
                    const IFCExtrusionCreationData* extrusion, VkArray<VkDAIObjectId>& made) {
  made.clear();
  MissingOnType* missingOnType = missingOnTypeOf(set, holders[1]);
  const auto make = [&](std::size_t position, bool notOnElement) {
    const PsdProperty& property = set.properties[position];
    try {
      VkDAIObjectId id = parameterProperty(model, property, holders, notOnElement, missingOnType, position);
      if (id.isNull()) id = calculatedProperty(model, property, elementWithType, typeElement, extrusion);
      if (!id.isNull()) made.append(id);
    } catch (const VkError& e) {
      passOnOutOfMemory(e);
      // A property that cannot be made leaves the rest of its set.
    }
  };
  const bool elementByNameAlone = onElement.isKnown() && readsOnlyTheParameterName(holders[0]);
  const bool typeKnown = !holders[1].element || missingOnType;
  if (elementByNameAlone && typeKnown) {
    PositionWalk asked(set.askedOfAll);
    PositionWalk fromType =
        missingOnType ? PositionWalk(missingOnType->positionsNotMissing()) : PositionWalk();
    for (std::size_t own = onElement.firstFrom(0);;) {
      const std::size_t position = std::min({own, asked.next(), fromType.next()});
      if (position == kNoPosition) break;
      make(position, own != position && set.properties[position].builtInOverride.isNull());
      asked.pass(position);
      fromType.pass(position);
      if (own == position) own = onElement.firstFrom(position + 1);
    }
  } else {
    for (std::size_t position = 0; position < set.properties.size(); ++position) {
      make(position, elementByNameAlone && set.properties[position].builtInOverride.isNull() &&
                         !onElement.has(position));
    }
  }
  if (missingOnType) missingOnType->refresh();
}

}  // namespace

void exportPsdPropertySets(VkDAI::Model& model, const VkHvElement& element, const VkHvElement* typeElement,
                           const VkDAIObjectId& instance, const IFCExtrusionCreationData* extrusion,
                           PropertySetRelations& relations) {
  const VkSharedPtr<PSDQTO> store = exportContext()->getPropertyDefinitions();
  const Instance opened = open(instance);
  if (!store || !opened) return;
  VkArray<VkDAIObjectId> definitions;
  if (!store->getApplicablePSD(*opened, definitions)) return;
  const ParameterHolders holders = parameterHoldersOf(element, typeElement);
  // For the calculators of all the instance's sets.
  const ElementWithType elementWithType(element);
  PsdSetCache& cache = exportStateItem<PsdSetCache>();
  const PsdGroup& group = readGroup(cache, definitions);
  LentLists<VisitLists> lists(cache.lists);
  // The property set made for each set name: a later definition of a name
  // relates the instance to the set made already.
  std::vector<std::pair<unsigned, VkDAIObjectId>>& written = lists->written;
  // Filled again for each set: one list, not one per set.
  VkArray<VkDAIObjectId>& properties = lists->properties;
  properties.reserve(static_cast<VkArray<VkDAIObjectId>::size_type>(group.largestSet));
  const ParameterKeyList::Presence* presence = nullptr;
  try {
    presence = &group.parameterKeys.presenceOn(holders[0].parameters);
  } catch (const VkError& e) {
    passOnOutOfMemory(e);
    // Indexing the element failed: each property meets that as its own
    // failure, as it would without the list.
  }
  for (std::size_t i = 0; i < group.sets.size(); ++i) {
    PsdSet& set = *group.sets[i];
    const auto found = std::find_if(written.begin(), written.end(),
                                    [&](const auto& made) { return made.first == set.nameId; });
    VkDAIObjectId propertySet;
    if (found != written.end()) {
      propertySet = found->second;
    } else {
      const OnElement onElement =
          presence ? OnElement(*presence, group.firstKeys[i], set.properties.size()) : OnElement();
      makeProperties(model, set, holders, onElement, elementWithType, typeElement, extrusion, properties);
      if (properties.isEmpty()) continue;
      propertySet = createIfcPropertySet(&model, generateGuid(), getOwnerHistory(), set.name, set.definition,
                                         properties);
      written.emplace_back(set.nameId, propertySet);
    }
    relations.relate(propertySet, instance);
  }
}

}  // namespace WQ_IFCEXPORT
