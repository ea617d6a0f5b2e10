// The label utilities module: the texts under which categories are known to
// users, which the category mapping file refers to, those of built-in
// parameters and parameter groups and those of the MEP system
// classifications. While it is loaded its
// label utility is registered on VkHvObject, where the exporter finds it.

#include "hv/vk_hv_built_in_parameter.h"
#include "hv/vk_hv_label_utils_pe.h"
#include "hv/vk_hv_object.h"
#include "kernel/vk_rx_module_impl.h"
#include "kernel/vk_rx_object_impl.h"

namespace {

class CategoryLabels : public VkHvLabelUtilsPE {
 public:
  VkString getLabelFor(VkHv::BuiltInCategory::Enum category) const override {
    const VkHvBuiltInCategoryInfo* info = vkhvFindBuiltInCategory(category);
    return info ? VkString(info->label) : VkString();
  }
  VkString getLabelFor(VkHv::MEPSystemClassification::Enum classification) const override {
    const VkHvSystemClassificationInfo* info = vkhvFindSystemClassification(classification);
    return info ? VkString(info->label) : VkString();
  }
  VkString getLabelForBuiltInParameter(long long parameter) const override {
    const VkHvBuiltInParameterInfo* info = vkhvFindBuiltInParameter(parameter);
    return info ? VkString(info->caption) : VkString();
  }
  VkString getLabelForGroup(const VkHvTypeId& group) const override {
    namespace G = VkHvGroupTypeId;
    static const struct {
      const VkHvTypeId* group;
      const wchar_t* label;
    } kLabels[] = {{&G::kIdentityData, L"Identity Data"},
                   {&G::kConstraints, L"Constraints"},
                   {&G::kDimensions, L"Dimensions"},
                   {&G::kConstruction, L"Construction"},
                   {&G::kMaterials, L"Materials and Finishes"},
                   {&G::kStructural, L"Structural"},
                   {&G::kPhasing, L"Phasing"},
                   {&G::kGeneral, L"General"},
                   {&G::kIfc, L"IFC Parameters"},
                   {&G::kData, L"Data"}};
    for (const auto& entry : kLabels) {
      if (entry.group->nameEquals(group)) return entry.label;
    }
    return VkString();
  }
};

class LabelUtilsModule : public VkRxModule {
 public:
  void initApp() override { VkHvObject::desc()->addX(VkHvLabelUtilsPE::desc(), &m_labels); }
  void uninitApp() override { VkHvObject::desc()->delX(VkHvLabelUtilsPE::desc()); }

 private:
  VkStaticRxObject<CategoryLabels> m_labels;
};

}  // namespace

VK_RX_IMPLEMENT_MODULE(LabelUtilsModule)
