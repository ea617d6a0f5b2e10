#pragma once
// Table tests of entity creators: each case makes one instance in a fresh
// model of every schema it names and states what must be read back, or the
// error code it must fail with (leaving no instance of its entity).

#include <functional>
#include <string>
#include <vector>

#include "dai/vk_dai_values.h"
#include "src/ifc/ifc_test_model.h"

namespace WQ_IFCEXPORT::testing {

enum CaseSchemas : unsigned { k2x3 = 1, k4 = 2, k4x3 = 4, kFrom4 = k4 | k4x3, kAll = 7 };

struct Expect {
  enum Kind { kUnset, kText, kReal, kCount, kBool, kLogical };
  Kind kind;
  VkIfc::AttributeId attribute;
  std::string text;
  double number = 0.0;
};
inline Expect unset(VkIfc::AttributeId a) {
  return {Expect::kUnset, a, {}, 0.0};
}
inline Expect text(VkIfc::AttributeId a, std::string t) {
  return {Expect::kText, a, std::move(t), 0.0};
}
inline Expect real(VkIfc::AttributeId a, double v) {
  return {Expect::kReal, a, {}, v};
}
inline Expect count(VkIfc::AttributeId a, int n) {
  return {Expect::kCount, a, {}, static_cast<double>(n)};
}
inline Expect truth(VkIfc::AttributeId a, bool v) {
  return {Expect::kBool, a, {}, v ? 1.0 : 0.0};
}
inline Expect logical(VkIfc::AttributeId a, VkDAI::Logical v) {
  return {Expect::kLogical, a, {}, static_cast<double>(v)};
}

struct CreatorCase {
  const char* name;
  unsigned schemas;
  // The entity the instance must be of; empty for a creator that must give a null id.
  const char* entity;
  std::function<VkDAIObjectId(IfcTestModel&)> create;
  std::vector<Expect> expect = {};
  VkResult error = eOk;
};

void runCreatorCases(const std::vector<CreatorCase>& cases);

}  // namespace WQ_IFCEXPORT::testing
