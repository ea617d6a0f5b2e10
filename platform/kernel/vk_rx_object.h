#pragma once
// The run-time class system: every platform object derives from VkRxObject,
// is reference counted, and answers which class it is (isA), whether it is of
// a kind (isKindOf) and, through queryX/x, whether it can be used as another
// class. A class declares itself with VK_RX_DECLARE_MEMBERS in its body and
// VK_RX_DEFINE_MEMBERS(Class, Parent) in one source file; the VkRxClass
// objects form a tree from VkRxObject down. A class can carry protocol
// extensions: objects registered on it under the class of the extension
// (addX), which a module adds to classes it does not own and callers find
// again by that class (getX).

#include <utility>
#include <vector>

#include "kernel/vk_string.h"

class VkRxObject;
template <class T>
class VkSmartPtr;

class VkRxClass {
 public:
  using PseudoConstructor = VkSmartPtr<VkRxObject> (*)();

  VkRxClass(const wchar_t* name, const VkRxClass* parent, PseudoConstructor ctor = nullptr);
  VkRxClass(const VkRxClass&) = delete;
  VkRxClass& operator=(const VkRxClass&) = delete;

  const VkString& name() const { return m_name; }
  const VkRxClass* myParent() const { return m_parent; }
  // True for the class itself and for every class it derives from.
  bool isDerivedFrom(const VkRxClass* other) const;
  // A new object of the class; throws VkError(eNotApplicable) for a class
  // that cannot be created by name (abstract classes).
  VkSmartPtr<VkRxObject> create() const;

  // Registers the extension under its class, replacing an earlier one of the
  // same class; the class holds a reference until delX.
  void addX(const VkRxClass* extensionClass, VkRxObject* extension) const;
  // The extension of that class registered on this class or, failing that,
  // on the nearest class it derives from; null when there is none.
  VkSmartPtr<VkRxObject> getX(const VkRxClass* extensionClass) const;
  // Drops the extension registered on this class; false when there was none.
  bool delX(const VkRxClass* extensionClass) const;

 private:
  VkString m_name;
  const VkRxClass* m_parent;
  PseudoConstructor m_ctor;
  // Classes are constant objects; their extensions change as modules come and go.
  mutable std::vector<std::pair<const VkRxClass*, VkRxObject*>> m_extensions;
};

class VkRxObject {
 public:
  virtual ~VkRxObject() = default;
  VkRxObject(const VkRxObject&) = delete;
  VkRxObject& operator=(const VkRxObject&) = delete;

  static const VkRxClass* desc();
  virtual const VkRxClass* isA() const;
  // This object as the given class with a reference added, or null.
  virtual VkRxObject* queryX(const VkRxClass* cls) const;
  // As queryX, but throws VkError_NotThatKindOfClass instead of returning null.
  VkRxObject* x(const VkRxClass* cls) const;
  bool isKindOf(const VkRxClass* cls) const { return isA()->isDerivedFrom(cls); }

  virtual void addRef() = 0;
  virtual void release() = 0;
  virtual long numRefs() const { return 1; }

  // Copying and comparing objects is opt-in: the defaults throw
  // VkError(eNotImplemented) and compare identity.
  virtual VkSmartPtr<VkRxObject> clone() const;
  virtual void copyFrom(const VkRxObject* other);
  virtual bool isEqualTo(const VkRxObject* other) const { return this == other; }

 protected:
  VkRxObject() = default;
};

#define VK_RX_DECLARE_MEMBERS(ClassName)                              \
 public:                                                              \
  static const VkRxClass* desc();                                     \
  const VkRxClass* isA() const override;                              \
  /* The object as this class, or null when it is of another kind. */ \
  static VkSmartPtr<ClassName> cast(const VkRxObject* object)

#define VK_RX_DEFINE_MEMBERS_CTOR(ClassName, ParentName, Ctor)                                          \
  const VkRxClass* ClassName::desc() {                                                                  \
    static const VkRxClass cls(L"" #ClassName, ParentName::desc(), Ctor);                               \
    return &cls;                                                                                        \
  }                                                                                                     \
  const VkRxClass* ClassName::isA() const {                                                             \
    return desc();                                                                                      \
  }                                                                                                     \
  [[maybe_unused]] VkSmartPtr<ClassName> ClassName::cast(const VkRxObject* object) {                    \
    return VkSmartPtr<ClassName>(                                                                       \
        object ? static_cast<ClassName*>(object->queryX(ClassName::desc())) : nullptr, kVkRxObjAttach); \
  }

#define VK_RX_DEFINE_MEMBERS(ClassName, ParentName) VK_RX_DEFINE_MEMBERS_CTOR(ClassName, ParentName, nullptr)

#include "kernel/vk_smart_ptr.h"
