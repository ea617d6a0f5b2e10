/*
 * Answers questions of kind by walking parent links from a class towards the root and comparing
 * addresses, so each class needs exactly one VkRxClass object. Extension lookup takes the same
 * walk, while adding and removing touch only the class itself.
 */
#include "kernel/vk_rx_object.h"

#include "kernel/vk_error.h"

VkRxClass::VkRxClass(const wchar_t* name, const VkRxClass* parent, PseudoConstructor ctor)
    : m_name(name), m_parent(parent), m_ctor(ctor) {}

bool VkRxClass::isDerivedFrom(const VkRxClass* other) const {
  for (const VkRxClass* c = this; c; c = c->m_parent) {
    if (c == other) return true;
  }
  return false;
}

VkRxObjectPtr VkRxClass::create() const {
  if (!m_ctor) throw VkError(eNotApplicable, L"Class " + m_name + L" cannot be created by name");
  return m_ctor();
}

void VkRxClass::addX(const VkRxClass* extensionClass, VkRxObject* extension) const {
  // The new reference comes before the old one is released: registering the same object again with
  // a count of 1 goes 1, 2, 1 instead of reaching 0 and deleting it.
  if (extension) extension->addRef();
  for (auto& [cls, object] : m_extensions) {
    if (cls != extensionClass) continue;
    if (object) object->release();
    object = extension;
    return;
  }
  m_extensions.emplace_back(extensionClass, extension);
}

VkRxObjectPtr VkRxClass::getX(const VkRxClass* extensionClass) const {
  for (const VkRxClass* c = this; c; c = c->m_parent) {
    for (const auto& [cls, object] : c->m_extensions) {
      // The nearest entry wins, even one holding null, which then hides an extension on a parent.
      if (cls == extensionClass) return VkRxObjectPtr(object);
    }
  }
  return VkRxObjectPtr();
}

bool VkRxClass::delX(const VkRxClass* extensionClass) const {
  for (auto it = m_extensions.begin(); it != m_extensions.end(); ++it) {
    if (it->first != extensionClass) continue;
    VkRxObject* object = it->second;
    // Erased before the release, because releasing may run a destructor that changes this list.
    m_extensions.erase(it);
    if (object) object->release();
    return true;
  }
  return false;
}

const VkRxClass* VkRxObject::desc() {
  static const VkRxClass cls(L"VkRxObject", nullptr);
  return &cls;
}

const VkRxClass* VkRxObject::isA() const {
  return desc();
}

VkRxObject* VkRxObject::queryX(const VkRxClass* cls) const {
  if (!isA()->isDerivedFrom(cls)) return nullptr;
  auto* self = const_cast<VkRxObject*>(this);
  // This reference belongs to the caller, which must release it or attach it to a smart pointer.
  self->addRef();
  return self;
}

VkRxObject* VkRxObject::x(const VkRxClass* cls) const {
  VkRxObject* result = queryX(cls);
  if (!result) throw VkError_NotThatKindOfClass(isA(), cls);
  return result;
}

VkRxObjectPtr VkRxObject::clone() const {
  throw VkError(eNotImplemented);
}

void VkRxObject::copyFrom(const VkRxObject*) {
  throw VkError(eNotImplemented);
}

void vkThrowNotThatKindOfClass(const VkRxObject* object, const VkRxClass* expected) {
  throw VkError_NotThatKindOfClass(object ? object->isA() : nullptr, expected);
}
