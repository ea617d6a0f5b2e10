#pragma once
// A written STEP file read back, with readers by attribute name.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "dai/vk_dai_instance.h"
#include "dai/vk_dai_step_reader.h"
#include "dai/vk_dai_values.h"

class WrittenModel {
 public:
  explicit WrittenModel(const std::string& path) {
    VkDAI::StepReadReport report;
    VkDAI::readStepFile(VkString::fromUtf8(path), m_file, report);
    EXPECT_EQ(report.result, eOk) << report.error.toUtf8();
    EXPECT_EQ(report.warningCount, 0u);
  }
  VkDAI::Model& model() const { return *m_file->getModel(); }
  // The instances of the entity, its subtypes left out unless asked for.
  VkArray<VkDAIObjectId> all(const char* entity, bool withSubtypes = false) const {
    const auto extent = model().getEntityExtent_(entity, withSubtypes);
    return extent ? extent->getInstanceSet() : VkArray<VkDAIObjectId>();
  }
  VkSmartPtr<VkDAI::ApplicationInstance> open(const VkDAIObjectId& id) const {
    return VkSmartPtr<VkDAI::ApplicationInstance>(id.openObject().get());
  }
  std::string entity(const VkDAIObjectId& id) const { return open(id)->getInstanceType()->name().str(); }
  // The instance of a number of the file (#12); null when there is none.
  VkDAIObjectId instance(std::uint32_t number) const { return model().idOf(number); }
  std::string text(const VkDAIObjectId& id, const char* attribute) const {
    const VkRxValue value = open(id)->getAttr(attribute);
    if (const auto* t = value.as<VkAnsiString>()) return t->str();
    if (const auto* e = value.as<VkDAI::Enum>()) return e->getTextValue().str();
    return std::string();
  }
  // A number, also one written under its type's name (IFCPOSITIVELENGTHMEASURE(2.5)).
  double real(const VkDAIObjectId& id, const char* attribute) const {
    const VkRxValue value = open(id)->getAttr(attribute);
    const auto* typed = value.as<VkDAI::TypedValue>();
    double number = 0.0;
    (typed ? typed->value() : value).getValue(number);
    return number;
  }
  VkArray<double> reals(const VkDAIObjectId& id, const char* attribute) const {
    VkArray<double> value;
    open(id)->getAttr(attribute).getValue(value);
    return value;
  }
  // A BOOLEAN or LOGICAL attribute; false when unset or unknown.
  bool flag(const VkDAIObjectId& id, const char* attribute) const {
    const VkRxValue value = open(id)->getAttr(attribute);
    if (const auto* logical = value.as<VkDAI::Logical>()) return *logical == VkDAI::Logical::kTrue;
    bool set = false;
    value.getValue(set);
    return set;
  }
  bool isSet(const VkDAIObjectId& id, const char* attribute) const {
    return !open(id)->getAttr(attribute).isEmpty();
  }
  VkDAIObjectId ref(const VkDAIObjectId& id, const char* attribute) const {
    VkDAIObjectId value;
    open(id)->getAttr(attribute).getValue(value);
    return value;
  }
  VkArray<VkDAIObjectId> refs(const VkDAIObjectId& id, const char* attribute) const {
    VkArray<VkDAIObjectId> value;
    open(id)->getAttr(attribute).getValue(value);
    return value;
  }
  // Entity and GlobalId of every rooted instance, by GlobalId.
  std::map<std::string, std::string> globalIds() const {
    std::map<std::string, std::string> ids;
    for (const VkDAIObjectId& id : rooted()) {
      const std::string guid = text(id, "GlobalId");
      EXPECT_TRUE(ids.emplace(guid, entity(id)).second) << "GlobalId " << guid << " twice";
    }
    return ids;
  }

 private:
  VkArray<VkDAIObjectId> rooted() const {
    const auto extent = model().getEntityExtent_("IfcRoot", true);
    return extent ? extent->getInstanceSet() : VkArray<VkDAIObjectId>();
  }
  VkIfcFilePtr m_file;
};
