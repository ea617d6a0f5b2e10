/*
 * Supplies the out-of-line parts of the variants: the type names, the error thrown by a getter of
 * the wrong type, and the creation of the reference-counted form.
 */
#include "kernel/vk_variant.h"

#include "kernel/vk_error.h"
#include "kernel/vk_rx_object_impl.h"

const wchar_t* VkVariant::typeName(Type type) {
  // Indexed by the Type value, so the order must follow the enumeration; a value past the end
  // gives "?".
  static const wchar_t* const kNames[] = {
      L"Void",       L"Bool",     L"Int8",        L"UInt8",       L"Int16",      L"UInt16",
      L"Int32",      L"UInt32",   L"Int64",       L"UInt64",      L"Double",     L"String",
      L"AnsiString", L"RxObject", L"UInt64Array", L"StringArray", L"DoubleArray"};
  return static_cast<unsigned>(type) < std::size(kNames) ? kNames[type] : L"?";
}

void VkVariant::throwMismatch(Type wanted) const {
  throw VkError(eNotApplicable, VkString::formatted(L"Variant holds a value of type %ls, not %ls",
                                                    typeName(varType()), typeName(wanted)));
}

VK_RX_DEFINE_MEMBERS(VkRxVariant, VkRxObject)

VkSmartPtr<VkRxVariant> VkRxVariant::createObject() {
  return VkRxObjectImpl<VkRxVariant>::createObject();
}
