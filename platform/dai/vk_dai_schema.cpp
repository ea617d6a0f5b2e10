/*
 * Turns the generated tables of one IFC schema into linked type objects, then answers lookups by
 * identifier and by name. The constructor makes the entities and defined types first, so that
 * table rows can point at them, and its later passes build on each other: attributes are
 * flattened, subtypes numbered, inverses and final types resolved, selects closed and masks set.
 * Deques hold the objects because their addresses must stay fixed while more are added. Any
 * inconsistency found in a table throws, so no half-built schema is handed out.
 */
#include "dai/vk_dai_schema.h"

#include "dai/schema_table.h"
#include "kernel/vk_error.h"

namespace VkDAI {

VK_RX_DEFINE_MEMBERS(Schema, VkRxObject)

namespace {

// Nested selects in the IFC schemas are a few levels deep; the bound only
// guards against a cycle in a broken table.
constexpr int kMaxSelectDepth = 16;

[[noreturn]] void brokenTable(const char* schema, const char* what) {
  throw VkError(eNotApplicable, VkString::formatted(L"Schema table %s is broken: %s", schema, what));
}

}  // namespace

// Each schema is a static of its own case, built when first asked for and under the language's
// guarantee for concurrent callers. If the constructor throws, the static stays unbuilt and the
// next call tries again.
const Schema* Schema::get(SchemaId id) {
  switch (id) {
    case kIfc2x3: {
      static const VkStaticRxObject<Schema> schema(kIfc2x3, table::kIfc2x3Table);
      return &schema;
    }
    case kIfc4: {
      static const VkStaticRxObject<Schema> schema(kIfc4, table::kIfc4Table);
      return &schema;
    }
    case kIfc4x3: {
      static const VkStaticRxObject<Schema> schema(kIfc4x3, table::kIfc4x3Table);
      return &schema;
    }
    default:
      return nullptr;
  }
}

// Compares whole names, so only the listed addenda and corrigenda are known: "ifc4_add1" gives the
// kIfc4 schema, while "IFC4_ADD3" gives null.
const Schema* Schema::findByFileSchemaName(std::string_view name) {
  static const struct {
    const char* name;
    SchemaId id;
  } kNames[] = {{"IFC2X3", kIfc2x3},    {"IFC2X3_TC1", kIfc2x3},  {"IFC4", kIfc4},
                {"IFC4_ADD1", kIfc4},   {"IFC4_ADD2", kIfc4},     {"IFC4_ADD2_TC1", kIfc4},
                {"IFC4X3", kIfc4x3},    {"IFC4X3_ADD1", kIfc4x3}, {"IFC4X3_ADD2", kIfc4x3},
                {"IFC4X3_TC1", kIfc4x3}};
  for (const auto& entry : kNames) {
    if (asciiIEquals(entry.name, name)) return get(entry.id);
  }
  return nullptr;
}

Schema::Schema(SchemaId id, const table::SchemaTable& table)
    : m_id(id), m_name(table.fileSchemaName), m_table(table), m_rowTypes(table.typeCount, nullptr) {
  const char* strings = table.strings;
  // Entities are added in row order, so an entity's index is also its table row; supertype and
  // type references rely on that.
  for (std::uint32_t i = 0; i < table.entityCount; ++i) {
    const table::EntityRow& row = table.entities[i];
    // The constructor later uses the identifier as an unchecked index into m_byEntityId, which has
    // kEntityIdCount slots.
    if (row.globalId >= VkIfc::kEntityIdCount) brokenTable(table.fileSchemaName, "entity identifier");
    m_entities.emplace_back(this, VkAnsiString(strings + row.name),
                            static_cast<VkIfc::EntityId>(row.globalId), i, row.isAbstract != 0);
  }
  for (std::uint32_t i = 0; i < table.definedTypeCount; ++i) {
    m_definedTypes.emplace_back(this, VkAnsiString(strings + table.definedTypes[i].name), i);
  }
  // Underlying types are resolved only once all defined types exist, since a row may refer to one
  // further down the table.
  for (auto& defined : m_definedTypes) {
    defined.m_underlying = typeOfRow(table.definedTypes[defined.index()].underlying);
    // An enumeration or select row carries no name, so it points back to the defined type that
    // wraps it. The const_cast is legitimate because the object lives in this schema's own
    // non-const deque.
    if (defined.m_underlying->m_form == BaseType::kEnumerationForm ||
        defined.m_underlying->m_form == BaseType::kSelectForm) {
      const_cast<ConstructedType*>(static_cast<const ConstructedType*>(defined.m_underlying))->m_owner =
          &defined;
    }
  }
  buildEntities();
  numberSubtypes();
  resolveInverses();
  resolveFinalTypes();
  buildSelectClosures();
  markAttributePositions();
  m_byEntityId.assign(VkIfc::kEntityIdCount, nullptr);
  // Identifiers this schema lacks keep their null. The name map's keys are views of the types' own
  // names, which must not change afterwards. emplace keeps the first entry, so an entity would win
  // over a defined type of the same name.
  for (const Entity& e : m_entities) {
    m_byEntityId[e.id()] = &e;
    m_byName.emplace(e.name().view(), &e);
  }
  for (const DefinedType& d : m_definedTypes) m_byName.emplace(d.name().view(), &d);
}

// Builds the type of a row on first use and remembers it in m_rowTypes, so attributes that share a
// row share one type object. Recursion runs through aggregate elements and select members;
// references to entities and defined types just yield the address of the existing object, which
// need not be complete yet.
const BaseType* Schema::typeOfRow(std::uint32_t rowIndex) {
  if (rowIndex >= m_table.typeCount) brokenTable(m_table.fileSchemaName, "type row");
  if (m_rowTypes[rowIndex]) return m_rowTypes[rowIndex];
  const table::TypeRow& row = m_table.types[rowIndex];
  const BaseType* type = nullptr;
  switch (row.kind) {
    case table::kReal:
    case table::kInteger:
    case table::kNumber:
    case table::kString:
    case table::kBoolean:
    case table::kLogical:
    case table::kBinary:
      // The cast needs SimpleType::Primitive to use the same values as the table's kinds.
      type = SimpleType::get(static_cast<SimpleType::Primitive>(row.kind));
      break;
    case table::kEntityRef:
      type = &m_entities.at(row.ref);
      break;
    case table::kDefinedRef:
      type = &m_definedTypes.at(row.ref);
      break;
    case table::kList:
    case table::kArray:
    case table::kSet:
    case table::kBag:
      // Subtracting kList maps the table kinds onto AggregationType::Kind from 0, so both
      // enumerations must keep the same order. The element type is resolved before the object is
      // added, so in a list of lists the inner one enters the deque first.
      type = &m_aggregations.emplace_back(static_cast<AggregationType::Kind>(row.kind - table::kList),
                                          row.lower, row.upper, (row.flags & table::kUniqueItems) != 0,
                                          (row.flags & table::kOptionalItems) != 0, typeOfRow(row.ref));
      break;
    case table::kEnumeration: {
      const table::ListRow& list = m_table.enumerations[row.ref];
      VkArray<VkAnsiString> literals(static_cast<unsigned>(list.count));
      for (unsigned i = 0; i < list.count; ++i)
        literals.append(m_table.strings + m_table.literals[list.first + i]);
      // The size before insertion becomes the enumeration's number, which therefore equals its
      // index in enumerationAt().
      type = &m_enumerations.emplace_back(static_cast<unsigned>(m_enumerations.size()), std::move(literals));
      break;
    }
    case table::kSelect: {
      const table::ListRow& list = m_table.selects[row.ref];
      std::vector<const BaseType*> members;
      for (unsigned i = 0; i < list.count; ++i)
        members.push_back(typeOfRow(m_table.selectMembers[list.first + i]));
      type = &m_selects.emplace_back(std::move(members));
      break;
    }
    default:
      brokenTable(m_table.fileSchemaName, "type kind");
  }
  m_rowTypes[rowIndex] = type;
  return type;
}

void Schema::buildEntities() {
  const char* strings = m_table.strings;
  // Link every supertype before flattening, because flattenEntity climbs these links. A negative
  // row number marks a root.
  for (Entity& e : m_entities) {
    const table::EntityRow& row = m_table.entities[e.index()];
    if (row.supertype >= 0) e.m_supertype = &m_entities.at(static_cast<std::size_t>(row.supertype));
  }
  std::vector<bool> done(m_entities.size(), false);
  for (Entity& e : m_entities) flattenEntity(e, done);
  for (Entity& e : m_entities) {
    const table::EntityRow& row = m_table.entities[e.index()];
    for (unsigned i = 0; i < row.inverseCount; ++i) {
      const table::InverseRow& inv = m_table.inverses[row.firstInverse + i];
      const auto aggregate = inv.aggregate == table::kSet   ? InverseAttribute::kSet
                             : inv.aggregate == table::kBag ? InverseAttribute::kBag
                                                            : InverseAttribute::kSingle;
      m_inverses.emplace_back(VkAnsiString(strings + inv.name), static_cast<VkIfc::AttributeId>(inv.globalId),
                              &e, &m_entities.at(inv.entity),
                              static_cast<VkIfc::AttributeId>(inv.forAttribute), aggregate, inv.lower,
                              inv.upper);
    }
  }
  // Inverse attributes are inherited like explicit ones; walk each chain.
  std::vector<std::vector<const InverseAttribute*>> own(m_entities.size());
  // Group the inverses by declaring entity so that the walk below need not scan the whole list for
  // each one.
  for (const InverseAttribute& inverse : m_inverses)
    own[inverse.declaringEntity()->index()].push_back(&inverse);
  for (Entity& e : m_entities) {
    std::vector<const Entity*> chain;
    for (const Entity* s = &e; s; s = s->m_supertype) chain.push_back(s);
    // The chain runs from the entity up to its root; reading it backwards puts inherited inverses
    // first. For C below B below A the order is A, B, C.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      for (const InverseAttribute* inverse : own[(*it)->index()]) e.m_inverses.push_back(inverse);
    }
  }
}

// Fills the supertype first and then copies its list, whatever order the table has. The done flags
// keep an entity reached both through a subtype and by the caller's loop from getting its own
// attributes twice.
void Schema::flattenEntity(Entity& e, std::vector<bool>& done) {
  if (done[e.index()]) return;
  done[e.index()] = true;
  if (e.m_supertype) {
    Entity& super = const_cast<Entity&>(*e.m_supertype);
    flattenEntity(super, done);
    // Only pointers are copied, so an inherited attribute keeps its position in every subtype:
    // with three inherited attributes, the first own one is at position 3. This is what lets the
    // derived mask be copied unchanged.
    e.m_attributes = super.m_attributes;
    e.m_derivedMask = super.m_derivedMask;
  }
  const table::EntityRow& row = m_table.entities[e.index()];
  for (unsigned i = 0; i < row.attributeCount; ++i) {
    const table::AttributeRow& a = m_table.attributes[row.firstAttribute + i];
    e.m_attributes.push_back(&m_explicit.emplace_back(VkAnsiString(m_table.strings + a.name),
                                                      static_cast<VkIfc::AttributeId>(a.globalId),
                                                      typeOfRow(a.type), a.isOptional != 0, &e));
  }
  // Positions serve as bit numbers in 64-bit masks, so the attribute count has to be bounded
  // before any shift.
  if (e.m_attributes.size() > Entity::kMaxAttributes)
    brokenTable(m_table.fileSchemaName, "too many attributes");
  for (unsigned i = 0; i < row.derivedCount; ++i) {
    // A derived attribute is looked up in the flattened list, as it may be an inherited one.
    // Position 2 sets mask bit 4; an identifier that is not found is passed over.
    const int position =
        e.findAttribute(static_cast<VkIfc::AttributeId>(m_table.derived[row.firstDerived + i]));
    if (position >= 0) e.m_derivedMask |= std::uint64_t{1} << position;
  }
}

// Gives each entity a range [m_pre, m_post) that covers its whole subtree. For A with children B
// and C, and D below B: A is [0,4), B [1,3), D [2,3) and C [3,4). X is B or lies below it exactly
// when X's pre number is in B's range.
void Schema::numberSubtypes() {
  std::vector<std::vector<Entity*>> children(m_entities.size());
  std::vector<Entity*> roots;
  for (Entity& e : m_entities) {
    if (e.m_supertype) {
      children[e.m_supertype->index()].push_back(&e);
    } else {
      roots.push_back(&e);
    }
  }
  // Iterative depth-first walk: pre numbers on the way down, post on the way up.
  unsigned counter = 0;
  std::vector<std::pair<Entity*, std::size_t>> stack;
  for (Entity* root : roots) {
    root->m_pre = counter++;
    stack.emplace_back(root, 0);
    while (!stack.empty()) {
      // These are references into the stack's top element. The child index must be advanced before
      // emplace_back, which may move the storage and leave them dangling.
      auto& [node, child] = stack.back();
      if (child < children[node->index()].size()) {
        Entity* next = children[node->index()][child++];
        next->m_pre = counter++;
        stack.emplace_back(next, 0);
      } else {
        node->m_post = counter;
        stack.pop_back();
      }
    }
  }
}

// Finds where the FOR attribute stands in the referencing entity and sets that bit in its subtypes
// too; inherited attributes keep their positions, so one bit number fits all of them.
void Schema::resolveInverses() {
  for (InverseAttribute& inverse : m_inverses) {
    const int position = inverse.referencingEntity()->findAttribute(inverse.forAttributeId());
    if (position < 0) brokenTable(m_table.fileSchemaName, "inverse FOR attribute");
    inverse.m_forPosition = static_cast<unsigned>(position);
    for (Entity& e : m_entities) {
      if (inverse.referencingEntity()->isSupertypeOf(&e))
        e.m_inverseSourceMask |= std::uint64_t{1} << position;
    }
  }
}

void Schema::resolveFinalTypes() {
  for (DefinedType& defined : m_definedTypes) {
    const BaseType* t = &defined;
    // Follows a defined type based on another until something else is reached. The guard turns a
    // cycle into an error instead of an endless loop.
    for (int guard = 0; t->isKindOf(DefinedType::desc()); ++guard) {
      if (guard > 64) brokenTable(m_table.fileSchemaName, "cyclic defined types");
      t = static_cast<const DefinedType*>(t)->m_underlying;
    }
    defined.m_final = t;
  }
}

void Schema::buildSelectClosures() {
  for (SelectType& select : m_selects)
    collectSelect(select, select.m_entityClosure, select.m_definedClosure, 0);
}

// Sets one bit per attribute position. An attribute is required when it is neither optional nor
// derived, so this needs the derived masks from flattenEntity.
void Schema::markAttributePositions() {
  for (Entity& e : m_entities) {
    for (unsigned i = 0; i < e.attributeCount(); ++i) {
      if (mayHoldReference(e.attribute(i).type())) e.m_referenceMask |= std::uint64_t{1} << i;
      if (!e.attribute(i).isOptional() && !e.isDerived(i)) e.m_requiredMask |= std::uint64_t{1} << i;
    }
  }
}

// Strips nested aggregates and judges the innermost element: a list of lists of entities counts. A
// select counts only if its entity closure is non-empty, so the closures must be built first.
bool Schema::mayHoldReference(const BaseType* type) const {
  const BaseType* t = type->finalType();
  for (int guard = 0; t->form() == BaseType::kAggregationForm; ++guard) {
    if (guard > 64) brokenTable(m_table.fileSchemaName, "nested aggregates");
    t = static_cast<const AggregationType*>(t)->elementType()->finalType();
  }
  if (t->form() == BaseType::kEntityForm) return true;
  return t->form() == BaseType::kSelectForm && !static_cast<const SelectType*>(t)->m_entityClosure.empty();
}

// Flattens nested selects into the two lists. Members that are neither entities nor selects are
// taken to be defined types, which the cast relies on.
void Schema::collectSelect(const SelectType& select, std::vector<const Entity*>& entities,
                           std::vector<const DefinedType*>& defined, int depth) const {
  if (depth > kMaxSelectDepth) brokenTable(m_table.fileSchemaName, "cyclic selects");
  for (const BaseType* member : select.selections()) {
    if (member->form() == BaseType::kEntityForm) {
      entities.push_back(static_cast<const Entity*>(member->finalType()));
    } else if (member->form() == BaseType::kSelectForm) {
      collectSelect(*static_cast<const SelectType*>(member->finalType()), entities, defined, depth + 1);
    } else {
      defined.push_back(static_cast<const DefinedType*>(member));
    }
  }
}

// Builds the dictionary on first call and returns the same one afterwards. call_once makes
// concurrent first calls wait, and lets a later call retry if building throws.
VkRxDictionaryPtr Schema::types() const {
  std::call_once(m_typesOnce, [this] {
    m_types = vkrxCreateRxDictionary();
    m_types->reserve(static_cast<unsigned>(m_entities.size() + m_definedTypes.size()));
    const auto put = [this](const NamedType& t) {
      m_types->putAt(VkString(VkAnsiString(asciiLowerCopy(t.name().view()))), const_cast<NamedType*>(&t));
    };
    for (const DefinedType& d : m_definedTypes) put(d);
    for (const Entity& e : m_entities) put(e);
  });
  return m_types;
}

// The map's hash and equality ignore case, so the name needs no lower-case copy.
const NamedType* Schema::findType(std::string_view name) const {
  const auto it = m_byName.find(name);
  return it == m_byName.end() ? nullptr : it->second;
}

// Entities and defined types share one map, so the kind is checked before the cast; a defined
// type's name gives null here.
const Entity* Schema::findEntity(std::string_view name) const {
  const NamedType* t = findType(name);
  return t && t->isKindOf(Entity::desc()) ? static_cast<const Entity*>(t) : nullptr;
}

const DefinedType* Schema::findDefinedType(std::string_view name) const {
  const NamedType* t = findType(name);
  return t && t->isKindOf(DefinedType::desc()) ? static_cast<const DefinedType*>(t) : nullptr;
}

}  // namespace VkDAI
