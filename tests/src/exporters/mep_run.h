#pragma once
// A whole export run of a small MEP model up to the final relations, the
// connector phase included, with the label utilities registered as their
// module registers them; and readers of ports and their relations.
//
// The model: one level (1); a duct type (101), a supply-air system type
// (103), a duct fitting type (105), a lighting panel type (107) and a light
// type (109), each family type with a 0.2 m box; the text parameters
// "PortDescription 1" and "PortDescription 2"; the elements are the test's.

#include <string>

#include "hv/vk_hv_label_utils_pe.h"
#include "kernel/vk_rx_object_impl.h"
#include "src/structure/structure_run.h"

namespace WQ_IFCEXPORT::testing {

// The model with the element entries given (JSON array members).
std::string mepModel(const std::string& elements);
// A duct along X from x0 to x1 (metres, at height 0), its start connector
// then its end connector as given (the members of each connector object
// besides its origin and direction); without body when body is false.
std::string ductJson(int id, double x0, double x1, const std::string& start, const std::string& end,
                     bool body = true);

class MepRun : public StructureRun {
 public:
  MepRun(const std::string& model, int fileVersion);
  ~MepRun();

  // Every phase up to the final relations, the connector phase included.
  void runAll();
  // The product of a BIM element; null when none was recorded.
  VkDAIObjectId productOf(VkHvHandle element);
  // The ports tied to the host (by its nesting, or one by one before IFC4).
  VkArray<VkDAIObjectId> portsOf(const VkDAIObjectId& host) const;
  // The host a port is tied to; null when none.
  VkDAIObjectId hostOf(const VkDAIObjectId& port) const;
  // The type object the product is typed by; null when none.
  VkDAIObjectId typeOf(const VkDAIObjectId& product) const;
  // The GlobalIds of every instance of the entity, in model order.
  VkArray<std::string> globalIds(const char* entity) const;

 private:
  class Labels : public VkHvLabelUtilsPE {
   public:
    VkString getLabelFor(VkHv::BuiltInCategory::Enum category) const override;
    VkString getLabelFor(VkHv::MEPSystemClassification::Enum classification) const override;
  };
  VkStaticRxObject<Labels> m_labels;
};

}  // namespace WQ_IFCEXPORT::testing
