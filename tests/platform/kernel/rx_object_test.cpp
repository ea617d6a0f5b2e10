/*
 * Checks the runtime class descriptors and the reference counting that works with them. Dog
 * derives from Animal while Stone stands apart, so that casts can be seen both to succeed and to
 * fail. Descriptors answer questions of kind, decide whether a smart pointer may convert, and
 * carry extension objects that subclasses find too. They outlast a single test, so the extension
 * added to Animal is removed before its test ends.
 */
#include <gtest/gtest.h>

#include "kernel/vk_error.h"
#include "kernel/vk_rx_object_impl.h"
#include "kernel/vk_shared_ptr.h"

namespace {

class Animal : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(Animal);
};
class Dog : public Animal {
  VK_RX_DECLARE_MEMBERS(Dog);
};
class Stone : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(Stone);
};

VK_RX_DEFINE_MEMBERS(Animal, VkRxObject)
VK_RX_DEFINE_MEMBERS(Dog, Animal)
VK_RX_DEFINE_MEMBERS(Stone, VkRxObject)

TEST(VkRxClass, ClassTreeAnswersExactClassAndKind) {
  const auto dog = VkRxObjectImpl<Dog>::createObject();
  EXPECT_EQ(dog->isA(), Dog::desc());
  EXPECT_TRUE(dog->isKindOf(Animal::desc()));
  EXPECT_TRUE(dog->isKindOf(VkRxObject::desc()));
  EXPECT_FALSE(dog->isKindOf(Stone::desc()));
  EXPECT_EQ(Dog::desc()->myParent(), Animal::desc());
  EXPECT_EQ(Dog::desc()->name(), VkString(L"Dog"));
}

TEST(VkSmartPtr, CastToTheWrongClassThrowsNotThatKindOfClass) {
  const VkRxObjectPtr stone = VkRxObjectImpl<Stone>::createObject();
  EXPECT_THROW(VkSmartPtr<Animal>{stone}, VkError_NotThatKindOfClass);
  try {
    VkSmartPtr<Animal> a(stone);
    FAIL();
  } catch (const VkError& e) {
    EXPECT_EQ(e.code(), eNotThatKindOfClass);
    EXPECT_NE(e.description().find(L"Stone"), VkString::kNotFound);
  }
  // cast() answers the wrong class with null, whereas x() and the converting constructor throw.
  EXPECT_TRUE(Animal::cast(stone.get()).isNull());
  EXPECT_THROW(stone->x(Animal::desc()), VkError_NotThatKindOfClass);
}

TEST(VkSmartPtr, DowncastThroughQueryKeepsCountsBalanced) {
  VkSmartPtr<Animal> animal = VkRxObjectImpl<Dog>::createObject();
  // The new object's first reference passes to the smart pointer; had the pointer added one of its
  // own, the count would be 2 and the object would never be deleted.
  EXPECT_EQ(animal->numRefs(), 1);
  {
    VkSmartPtr<Dog> dog(animal);
    EXPECT_EQ(animal->numRefs(), 2);
    EXPECT_EQ(static_cast<Animal*>(dog.get()), animal.get());
  }
  EXPECT_EQ(animal->numRefs(), 1);
  // A move hands the reference over instead of adding one, so the count stays 1 and animal is left
  // null with nothing to release.
  VkSmartPtr<Dog> moved(std::move(animal));
  EXPECT_TRUE(animal.isNull());
  EXPECT_EQ(moved->numRefs(), 1);
}

TEST(VkStaticRxObject, SurvivesReleaseToZero) {
  VkStaticRxObject<Dog> dog;
  {
    VkSmartPtr<Dog> p(&dog);
    p.release();
  }
  // These releases match no added reference. An object on the heap would be deleted at zero, but
  // this one belongs to the stack frame, so it stays usable and its count still reads 1.
  dog.release();
  dog.release();
  EXPECT_EQ(dog.numRefs(), 1);
  EXPECT_TRUE(dog.isKindOf(Animal::desc()));
}

TEST(VkSharedPtr, DeletesWhenTheLastHolderLetsGo) {
  struct Probe {
    // Points to a flag outside the object, which can still be read once the object is gone.
    bool* deleted;
    ~Probe() { *deleted = true; }
  };
  bool deleted = false;
  VkSharedPtr<Probe> a(new Probe{&deleted});
  {
    VkSharedPtr<Probe> b = a;
    EXPECT_EQ(a.refCount(), 2);
  }
  EXPECT_FALSE(deleted);
  a.reset();
  EXPECT_TRUE(deleted);
}

TEST(VkRxClass, CreatingAnAbstractClassByNameFails) {
  EXPECT_THROW(Animal::desc()->create(), VkError);
}

}  // namespace

namespace {

class Greeter : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(Greeter);
};
VK_RX_DEFINE_MEMBERS(Greeter, VkRxObject)

}  // namespace

TEST(VkRxClass, ProtocolExtensionIsFoundOnTheClassAndItsSubclassesUntilRemoved) {
  const auto greeter = VkRxObjectImpl<Greeter>::createObject();
  EXPECT_TRUE(Animal::desc()->getX(Greeter::desc()).isNull());
  Animal::desc()->addX(Greeter::desc(), greeter.get());
  // One reference is held by the local pointer and one by the class descriptor.
  EXPECT_EQ(greeter->numRefs(), 2);
  EXPECT_EQ(Animal::desc()->getX(Greeter::desc()).get(), greeter.get());
  EXPECT_EQ(Dog::desc()->getX(Greeter::desc()).get(), greeter.get());
  EXPECT_TRUE(Stone::desc()->getX(Greeter::desc()).isNull());
  // Registering again replaces the first extension and releases it.
  const auto second = VkRxObjectImpl<Greeter>::createObject();
  Animal::desc()->addX(Greeter::desc(), second.get());
  EXPECT_EQ(greeter->numRefs(), 1);
  EXPECT_EQ(Dog::desc()->getX(Greeter::desc()).get(), second.get());
  // Dog merely inherits the extension. delX() acts on the class's own entries, so it reports false
  // here and leaves Animal's entry for the next call to remove.
  EXPECT_FALSE(Dog::desc()->delX(Greeter::desc()));
  EXPECT_TRUE(Animal::desc()->delX(Greeter::desc()));
  EXPECT_EQ(second->numRefs(), 1);
  EXPECT_TRUE(Dog::desc()->getX(Greeter::desc()).isNull());
}
