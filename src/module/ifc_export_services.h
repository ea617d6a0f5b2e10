#pragma once
// The host services an export call gives the IFC library for its duration:
// the library's own, with narrow texts in the code page the attribute
// writers narrow texts with.

#include "dai/vk_ifc_host_services.h"

namespace WQ_IFCEXPORT {

class IfcExportServices : public VkIfcHostAppServices {
 public:
  VkCodePageId getCodePage() const override { return kVkCpUtf8; }
};

}  // namespace WQ_IFCEXPORT
