/*
 * Holds the three STEP header entities as texts in numbered slots, addressed by attribute name
 * from outside and by position inside. One static table, indexed by the entity's type, gives
 * names, attribute counts and which attributes are lists. putAttr() turns the value it is given
 * into an array of narrow texts and stores it through setTexts(); getAttr() reverses this. The
 * section creates one entity per type, then fills in the defaults.
 */
#include "dai/vk_dai_header.h"

#include "dai/vk_dai_text.h"
#include "kernel/vk_rx_object_impl.h"

namespace VkDAI {

VK_RX_DEFINE_MEMBERS(HeaderEntity, VkRxObject)
VK_RX_DEFINE_MEMBERS(VkHeaderSection, VkRxObject)

namespace {

struct HeaderLayout {
  const char* stepName;
  unsigned count;
  const char* names[HeaderEntity::kMaxAttributes];
  bool lists[HeaderEntity::kMaxAttributes];
};

// Indexed by m_type, so the order must follow the header entity types' values; initialize() also
// relies on the attribute positions.
const HeaderLayout kLayouts[] = {
    {"FILE_DESCRIPTION", 2, {"description", "implementation_level"}, {true, false}},
    {"FILE_NAME",
     7,
     {"name", "time_stamp", "author", "organization", "preprocessor_version", "originating_system",
      "authorization"},
     {false, false, true, true, false, false, false}},
    {"FILE_SCHEMA", 1, {"schema_identifiers"}, {true}},
};

const char kLibraryName[] = "WQ IfcExport data access 0.1";

// A single text becomes an array of one, so a list attribute accepts it too; wide texts are
// narrowed. On false, out is left untouched.
bool readTexts(const VkRxValue& value, VkArray<VkAnsiString>& out) {
  if (const auto* s = value.as<VkAnsiString>()) {
    out = {*s};
  } else if (const auto* w = value.as<VkString>()) {
    out = {VkAnsiString(*w)};
  } else if (const auto* list = value.as<VkArray<VkAnsiString>>()) {
    out = *list;
  } else if (const auto* wide = value.as<VkArray<VkString>>()) {
    out.clear();
    for (const VkString& item : *wide) out.append(VkAnsiString(item));
  } else {
    return false;
  }
  return true;
}

}  // namespace

const char* HeaderEntity::stepName() const {
  return kLayouts[m_type].stepName;
}
unsigned HeaderEntity::attributeCount() const {
  return kLayouts[m_type].count;
}
const char* HeaderEntity::attributeName(unsigned index) const {
  return kLayouts[m_type].names[index];
}
bool HeaderEntity::isList(unsigned index) const {
  return kLayouts[m_type].lists[index];
}

// Case is ignored: "Time_Stamp" finds position 1 of FILE_NAME.
int HeaderEntity::find(std::string_view name) const {
  for (unsigned i = 0; i < attributeCount(); ++i) {
    if (asciiIEquals(attributeName(i), name)) return static_cast<int>(i);
  }
  return -1;
}

VkResult HeaderEntity::putAttr(std::string_view name, const VkRxValue& value) {
  const int index = find(name);
  if (index < 0) return eKeyNotFound;
  // An empty value clears the attribute, list or not, before its kind is looked at.
  if (value.isEmpty()) {
    unset(static_cast<unsigned>(index));
    return eOk;
  }
  VkArray<VkAnsiString> texts;
  if (!readTexts(value, texts)) return eInvalidInput;
  // A text attribute holds exactly one text.
  if (!isList(static_cast<unsigned>(index)) && texts.size() != 1) return eInvalidInput;
  setTexts(static_cast<unsigned>(index), std::move(texts));
  return eOk;
}

VkRxValue HeaderEntity::getAttr(std::string_view name) const {
  const int index = find(name);
  if (index < 0 || !isSet(static_cast<unsigned>(index))) return VkRxValue();
  const Slot& slot = m_values[static_cast<unsigned>(index)];
  if (isList(static_cast<unsigned>(index))) return slot.texts;
  // Relies on a set non-list slot holding one text, which putAttr() checks but setTexts() leaves
  // to its caller.
  return slot.texts.first();
}

void HeaderEntity::setTexts(unsigned index, VkArray<VkAnsiString> texts) {
  m_values[index].set = true;
  m_values[index].texts = std::move(texts);
}

VkHeaderSection::VkHeaderSection() {
  for (int type = kFileDescription; type <= kFileSchema; ++type) {
    m_entities[type] = VkRxObjectImpl<HeaderEntity>::createObject(static_cast<HeaderEntityType>(type));
  }
  initialize();
}

void VkHeaderSection::initialize() {
  HeaderEntity& description = *m_entities[kFileDescription];
  description.setTexts(0, {VkAnsiString()});
  description.setTexts(1, {VkAnsiString("2;1")});
  HeaderEntity& name = *m_entities[kFileName];
  // Author and organization, being lists, start with one empty text, not as empty lists.
  for (unsigned i = 0; i < name.attributeCount(); ++i) name.setTexts(i, {VkAnsiString()});
  name.setTexts(4, {VkAnsiString(kLibraryName)});
  name.setTexts(5, {VkAnsiString(kLibraryName)});
  // Marked as set, though with no identifiers yet.
  m_entities[kFileSchema]->setTexts(0, {});
}

// Null for a type outside the three.
VkSmartPtr<HeaderEntity> VkHeaderSection::getEntityByType(int type) const {
  return type >= kFileDescription && type <= kFileSchema ? m_entities[type] : nullptr;
}

}  // namespace VkDAI
