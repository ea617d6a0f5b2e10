#pragma once
// Dictionaries of the run-time system: objects stored under text keys, each
// entry also reachable by a numeric id. vkrxCreateRxDictionary makes the
// platform's own implementation: ids are given in insertion order and stay
// with their key (putting an existing key replaces its object in place),
// keys compare case-sensitively, iterators walk in id order.
//
// VkRxPropDesc describes one property of an object: its name and how to read
// and write its value on a given owner. A dictionary of descriptors is how an
// object publishes its properties.

#include "kernel/vk_rx_object.h"
#include "kernel/vk_string.h"

class VkRxDictionaryIterator : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkRxDictionaryIterator);

 public:
  virtual bool done() const = 0;
  // Moves to the next entry; false when it ran past the last one.
  virtual bool next() = 0;
  virtual VkString getKey() const = 0;
  virtual unsigned id() const = 0;
  virtual VkRxObjectPtr object() const = 0;
};
using VkRxDictionaryIteratorPtr = VkSmartPtr<VkRxDictionaryIterator>;

class VkRxDictionary : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkRxDictionary);

 public:
  // The id reported for a key the dictionary does not hold.
  static constexpr unsigned kNoId = 0xFFFFFFFFu;

  virtual VkRxObjectPtr getAt(unsigned id) const = 0;
  virtual VkRxObjectPtr getAt(const VkString& key) const = 0;
  // Both puts return the object that was there before (null for a new entry).
  virtual VkRxObjectPtr putAt(unsigned id, VkRxObject* object) = 0;
  virtual VkRxObjectPtr putAt(const VkString& key, VkRxObject* object, unsigned* id = nullptr) = 0;
  virtual bool resetKey(unsigned id, const VkString& newKey) = 0;
  virtual VkRxObjectPtr remove(const VkString& key) = 0;
  virtual VkRxObjectPtr remove(unsigned id) = 0;
  virtual bool has(unsigned id) const = 0;
  virtual bool has(const VkString& key) const = 0;
  virtual unsigned idAt(const VkString& key) const = 0;
  virtual VkString keyAt(unsigned id) const = 0;
  virtual unsigned numEntries() const = 0;
  virtual VkRxDictionaryIteratorPtr newIterator() const = 0;
  virtual bool isCaseSensitive() const = 0;
  virtual void reserve(unsigned) {}
};
using VkRxDictionaryPtr = VkSmartPtr<VkRxDictionary>;

VkRxDictionaryPtr vkrxCreateRxDictionary();

class VkRxPropDesc : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkRxPropDesc);

 public:
  virtual VkString name() const = 0;
  // A new value object holding the property's value on the owner.
  virtual VkRxObjectPtr getValue(const VkRxObject* owner) const = 0;
  virtual void putValue(VkRxObject* owner, const VkRxObject* value) const = 0;
};
using VkRxPropDescPtr = VkSmartPtr<VkRxPropDesc>;
