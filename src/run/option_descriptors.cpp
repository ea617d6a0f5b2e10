// One descriptor class per option, generated from the option table, and the
// property map that holds one instance of each.

#include <string_view>

#include "kernel/vk_rx_object_impl.h"
#include "run/ifc_properties.h"

namespace WQ_IFCEXPORT {

namespace {

const IfcProperties& optionsOf(const VkRxObject* owner) {
  if (!owner || !owner->isKindOf(IfcProperties::desc())) {
    vkThrowNotThatKindOfClass(owner, IfcProperties::desc());
  }
  return static_cast<const IfcProperties&>(*owner);
}

}  // namespace

// Reads and writes one field of the options record. The descriptor holds no
// data: one instance serves every options object of the process.
template <class Kind, typename Kind::Field IfcProperties::*Member>
class OptionPropDesc : public VkRxPropDesc {
 public:
  VkRxObjectPtr getValue(const VkRxObject* owner) const override {
    return Kind::get(optionsOf(owner).*Member);
  }
  void putValue(VkRxObject* owner, const VkRxObject* value) const override {
    auto& options = const_cast<IfcProperties&>(optionsOf(owner));
    // Converted first, so that a refused value leaves the field as it was.
    typename Kind::Field converted = options.*Member;
    Kind::put(converted, value, name());
    options.*Member = std::move(converted);
  }
};

#define WQ_OPTION_DESCRIPTOR(Key, Kind, Default)                                               \
  class _##Key##_PropDesc : public OptionPropDesc<OptionKind::Kind, &IfcProperties::m_##Key> { \
   public:                                                                                     \
    VkString name() const override {                                                           \
      static const VkString key(L"" #Key);                                                     \
      return key;                                                                              \
    }                                                                                          \
  };
WQ_IFC_OPTIONS(WQ_OPTION_DESCRIPTOR)
#undef WQ_OPTION_DESCRIPTOR

namespace {

template <class Descriptor>
void putDescriptor(VkRxDictionary& map) {
  const VkRxPropDescPtr descriptor = VkRxObjectImpl<Descriptor, VkRxPropDesc>::createObject();
  map.putAt(descriptor->name(), descriptor.get());
}

}  // namespace

void fillPropertyMap(VkRxDictionary& map) {
  // UseFamTypeRef is put once beside UseActiveView, where hosts that address
  // options by id have always found it, and again at its own place; the
  // second put replaces the first and keeps that id.
#define WQ_PUT_OPTION(Key, Kind, Default) \
  putDescriptor<_##Key##_PropDesc>(map);  \
  if (std::wstring_view(L"" #Key) == L"UseActiveView") putDescriptor<_UseFamTypeRef_PropDesc>(map);
  WQ_IFC_OPTIONS(WQ_PUT_OPTION)
#undef WQ_PUT_OPTION
}

void createPropertyMap(VkRxDictionaryPtr& map) {
  map = vkrxCreateRxDictionary();
  map->reserve(110);
  fillPropertyMap(*map);
}

}  // namespace WQ_IFCEXPORT
