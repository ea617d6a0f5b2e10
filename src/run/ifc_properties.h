#pragma once
// IfcProperties: the options of one exporter. It is two things at once: a
// plain record with one public field per option (m_<Key>, in the order of
// ifc_option_table.h), which the run reads directly, and a dictionary of the
// run-time system through which hosts and the interactive command read and
// write options by key or id, each value passing as a value object.
//
// Reads and writes go through one descriptor per option (_<Key>_PropDesc),
// kept in one process-wide property map. A write returns the previous value.
// A key or id that names no option raises eInvalidArgument; resetting or
// removing a key raises eInvalidInput, because the set of options is fixed.

#include "kernel/vk_rx_dictionary.h"
#include "run/ifc_option_table.h"
#include "run/option_kinds.h"

namespace WQ_IFCEXPORT {

class IfcProperties : public VkRxDictionary {
  VK_RX_DECLARE_MEMBERS(IfcProperties);

 public:
  // A new options object with every default.
  static VkSmartPtr<IfcProperties> createObject();

#define WQ_OPTION_FIELD(Key, Kind, Default) OptionKind::Kind::Field m_##Key = Default;
  WQ_IFC_OPTIONS(WQ_OPTION_FIELD)
#undef WQ_OPTION_FIELD

  VkRxObjectPtr getAt(unsigned id) const override;
  VkRxObjectPtr getAt(const VkString& key) const override;
  VkRxObjectPtr putAt(unsigned id, VkRxObject* value) override;
  VkRxObjectPtr putAt(const VkString& key, VkRxObject* value, unsigned* id = nullptr) override;
  bool resetKey(unsigned id, const VkString& newKey) override;
  VkRxObjectPtr remove(const VkString& key) override;
  VkRxObjectPtr remove(unsigned id) override;
  bool has(unsigned id) const override;
  bool has(const VkString& key) const override;
  unsigned idAt(const VkString& key) const override;
  VkString keyAt(unsigned id) const override;
  unsigned numEntries() const override;
  VkRxDictionaryIteratorPtr newIterator() const override;
  bool isCaseSensitive() const override;

  // The process-wide map from option key to descriptor, built on first use.
  static const VkRxDictionaryPtr& getPropertyMap();

 protected:
  IfcProperties() = default;

 private:
  // The descriptor of an option id; throws eInvalidArgument when there is none.
  VkRxPropDescPtr descriptor(unsigned id) const;
};
using IfcPropertiesPtr = VkSmartPtr<IfcProperties>;

// Puts one new descriptor per option into the dictionary.
void fillPropertyMap(VkRxDictionary& map);
// Makes a new, filled property map and stores it into the out pointer.
void createPropertyMap(VkRxDictionaryPtr& map);

}  // namespace WQ_IFCEXPORT
