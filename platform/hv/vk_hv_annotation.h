#pragma once
// Annotations: texts and filled regions drawn in one view (their owner view).

#include "ge/vk_ge_point3d.h"
#include "ge/vk_ge_vector3d.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_spatial.h"
#include "kernel/vk_result.h"

namespace VkHv {
namespace TextAlignment {
// Where a text's origin lies on its box: one horizontal and one vertical value.
enum Enum : int { kLeft = 64, kCenter = 128, kRight = 256, kTop = 512, kMiddle = 1024, kBottom = 2048 };
}  // namespace TextAlignment
}  // namespace VkHv

// A text element: what it says, the size of its box on the sheet (feet) and
// where it stands: its origin is the point of the box its alignment names
// (the top-left corner of a top-left text), the base direction runs along the
// lines and the up direction (square to it) towards the first line. Its type
// is its text type (a VkHvTextElementAttributes).
class VkHvTextElement : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvTextElement);

 public:
  const VkString& getText() const { return m_text; }
  double getWidth() const { return m_width; }
  double getHeight() const { return m_height; }
  // The text type: the element's type.
  const VkHvObjectId& getAttrId() const { return getTypeID(); }
  const VkGePoint3d& getOrigin() const { return m_origin; }
  const VkGeVector3d& getBaseDirection() const { return m_base; }
  const VkGeVector3d& getUpDirection() const { return m_up; }
  // VkHv::TextAlignment: kLeft, kCenter or kRight.
  int getHorzAlign() const { return m_horizontal; }
  // VkHv::TextAlignment: kTop, kMiddle or kBottom.
  int getVertAlign() const { return m_vertical; }
  void setText(const VkString& text, double width, double height) {
    m_text = text;
    m_width = width;
    m_height = height;
  }
  void setPlacement(const VkGePoint3d& origin, const VkGeVector3d& base, const VkGeVector3d& up) {
    m_origin = origin;
    m_base = base;
    m_up = up;
  }
  void setAlignment(int horizontal, int vertical) {
    m_horizontal = horizontal;
    m_vertical = vertical;
  }

 private:
  VkString m_text;
  double m_width = 0.0;
  double m_height = 0.0;
  VkGePoint3d m_origin;
  VkGeVector3d m_base = VkGeVector3d::kXAxis;
  VkGeVector3d m_up = VkGeVector3d::kYAxis;
  int m_horizontal = VkHv::TextAlignment::kLeft;
  int m_vertical = VkHv::TextAlignment::kTop;
};

VK_HV_DECLARE_ELEMENT_CLASS(VkHvTextNote, VkHvTextElement);
// A text standing in the model as 3D letters.
VK_HV_DECLARE_ELEMENT_CLASS(VkHvText3dElem, VkHvElement);

// A region of a view filled with a pattern: closed boundary loops in one
// plane (outer boundaries and the holes in them, in any order). The loops'
// curves are also the region's geometry. Its type is its filled region type
// (a VkHvFilledRegionAttributes).
class VkHvFilledRegion : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvFilledRegion);

 public:
  // The filled region type: the element's type.
  const VkHvObjectId& getAttrId() const { return getTypeID(); }
  // The boundary loops in the order given; eNotApplicable, loops unchanged,
  // for a region without any.
  VkResult getBoundaries(VkArray<VkSmartPtr<VkHvCurveLoop>>& loops) const;
  void addBoundary(const VkSmartPtr<VkHvCurveLoop>& loop);

 private:
  VkArray<VkSmartPtr<VkHvCurveLoop>> m_boundaries;
};
