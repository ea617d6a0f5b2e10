/*
 * Implements the dictionary side of the options object on top of one shared property map. The map
 * answers which options exist and under which id, while the values stay in the fields of each
 * object and are reached through the descriptor found in the map. Access by key is turned into
 * access by id, and that goes through descriptor(), which refuses unknown ids. Iteration pairs the
 * map's keys with the values of one object.
 */
#include "run/ifc_properties.h"

#include "kernel/vk_rx_object_impl.h"

namespace WQ_IFCEXPORT {

VK_RX_DEFINE_MEMBERS(IfcProperties, VkRxDictionary)

namespace {

// The text passed in completes the message, such as 'with id 500' or a quoted key.
[[noreturn]] void throwNoSuchOption(const VkString& what) {
  throw VkError(eInvalidArgument, L"No export option " + what);
}

// Being noreturn, it lets resetKey and both remove overloads end without a return value.
[[noreturn]] void throwFixedOptions() {
  throw VkError(eInvalidInput, L"The export options are fixed: keys cannot be renamed or removed");
}

// Walks the property map and yields the values of one options object, which
// it keeps alive while it walks.
class OptionIterator : public VkRxDictionaryIterator {
 public:
  // The const_cast is there because the smart pointer holds a non-const object; the iterator
  // itself only reads through it.
  OptionIterator(const IfcProperties* options, VkRxDictionaryIteratorPtr keys)
      : m_options(const_cast<IfcProperties*>(options)), m_keys(std::move(keys)) {}
  bool done() const override { return m_keys->done(); }
  bool next() override { return m_keys->next(); }
  VkString getKey() const override { return m_keys->getKey(); }
  unsigned id() const override { return m_keys->id(); }
  // The map's own iterator would yield the descriptor here. Asking the options object by id gives
  // the option's value instead, read at the time of this call and not when the iterator was made.
  VkRxObjectPtr object() const override { return m_options->getAt(m_keys->id()); }

 private:
  IfcPropertiesPtr m_options;
  VkRxDictionaryIteratorPtr m_keys;
};

}  // namespace

IfcPropertiesPtr IfcProperties::createObject() {
  return VkRxObjectImpl<IfcProperties>::createObject();
}

const VkRxDictionaryPtr& IfcProperties::getPropertyMap() {
  // The lambda runs once, on the first call, and the language makes other threads wait until it is
  // done. If it throws, the map stays unset and the next call tries again.
  static const VkRxDictionaryPtr map = [] {
    VkRxDictionaryPtr created;
    createPropertyMap(created);
    return created;
  }();
  return map;
}

// All reads and writes of values pass through here, so an id without a map entry raises
// eInvalidArgument before any field is touched.
VkRxPropDescPtr IfcProperties::descriptor(unsigned id) const {
  const VkRxObjectPtr entry = getPropertyMap()->getAt(id);
  if (entry.isNull()) throwNoSuchOption(VkString::formatted(L"with id %u", id));
  return VkRxPropDescPtr(entry.get());
}

VkRxObjectPtr IfcProperties::getAt(unsigned id) const {
  return descriptor(id)->getValue(this);
}

// The key is checked first so that the error can name it; the overload by id could only report a
// number.
VkRxObjectPtr IfcProperties::getAt(const VkString& key) const {
  if (!getPropertyMap()->has(key)) throwNoSuchOption(L"\"" + key + L"\"");
  return getAt(getPropertyMap()->idAt(key));
}

VkRxObjectPtr IfcProperties::putAt(unsigned id, VkRxObject* value) {
  const VkRxPropDescPtr desc = descriptor(id);
  // Read before the write, since afterwards the field holds the new value. If putValue refuses the
  // value, its exception leaves this method and the field keeps its old content.
  VkRxObjectPtr previous = desc->getValue(this);
  desc->putValue(this, value);
  return previous;
}

VkRxObjectPtr IfcProperties::putAt(const VkString& key, VkRxObject* value, unsigned* id) {
  const unsigned found = getPropertyMap()->idAt(key);
  // The id is handed out before the key is checked, so the caller's variable is written even when
  // the call then throws.
  if (id) *id = found;
  if (!getPropertyMap()->has(key)) throwNoSuchOption(L"\"" + key + L"\"");
  return putAt(found, value);
}

bool IfcProperties::resetKey(unsigned, const VkString&) {
  throwFixedOptions();
}
VkRxObjectPtr IfcProperties::remove(const VkString&) {
  throwFixedOptions();
}
VkRxObjectPtr IfcProperties::remove(unsigned) {
  throwFixedOptions();
}

// This and the queries below concern the set of options, not their values, so the shared map
// answers them alike for every options object.
bool IfcProperties::has(unsigned id) const {
  return getPropertyMap()->has(id);
}
bool IfcProperties::has(const VkString& key) const {
  return getPropertyMap()->has(key);
}
unsigned IfcProperties::idAt(const VkString& key) const {
  return getPropertyMap()->idAt(key);
}
VkString IfcProperties::keyAt(unsigned id) const {
  return getPropertyMap()->keyAt(id);
}
unsigned IfcProperties::numEntries() const {
  return getPropertyMap()->numEntries();
}
bool IfcProperties::isCaseSensitive() const {
  return getPropertyMap()->isCaseSensitive();
}

VkRxDictionaryIteratorPtr IfcProperties::newIterator() const {
  // The new iterator gets its own walk over the shared map, so several iterators can be at
  // different positions at once.
  return VkRxObjectImpl<OptionIterator, VkRxDictionaryIterator>::createObject(
      this, getPropertyMap()->newIterator());
}

}  // namespace WQ_IFCEXPORT
