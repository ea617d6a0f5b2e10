#pragma once
// Line patterns and fill patterns. A line pattern is the sequence of dashes,
// spaces and dots a line is drawn with, repeated along it; a fill pattern is
// a set of grids of parallel (possibly dashed) hatch lines, none for a solid
// fill. Lengths are internal (feet), angles radians.

#include "ge/vk_ge_point2d.h"
#include "hv/vk_hv_element.h"
#include "kernel/vk_array.h"

// One piece of a line pattern: a dash or a space of a length, or a dot.
struct VkHvLinePatternSegment {
  enum Type : int { kDash = 0, kSpace = 1, kDot = 2 };
  int type = kDash;
  double value = 0.0;  // the length; 0 for a dot
};

class VkHvLinePattern {
 public:
  const VkString& getName() const { return m_name; }
  // The pieces in drawing order; empty for a solid line.
  const VkArray<VkHvLinePatternSegment>& getSegs() const { return m_segments; }
  void set(const VkString& name, VkArray<VkHvLinePatternSegment> segments) {
    m_name = name;
    m_segments = std::move(segments);
  }

 private:
  VkString m_name;
  VkArray<VkHvLinePatternSegment> m_segments;
};

class VkHvLinePatternElem : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvLinePatternElem);

 public:
  const VkHvLinePattern* getLinePattern() const { return &m_pattern; }
  VkHvLinePattern& linePattern() { return m_pattern; }

 private:
  VkHvLinePattern m_pattern;
};

// One family of parallel hatch lines: at an angle, through an origin, each
// line the deltas away from the one before (item 0 along the lines, item 1
// across them), drawn with the dash lengths (visible, invisible, ...; none
// for a continuous line).
class VkHvFillGrid {
 public:
  double getAngle() const { return m_angle; }
  const VkGePoint2d& getOrigin() const { return m_origin; }
  // 0: the shift along the lines; 1: the distance between the lines; 0 for any other index.
  double getDeltasItem(int index) const { return index == 0 ? m_shift : index == 1 ? m_spacing : 0.0; }
  const VkArray<double>& getSegments() const { return m_segments; }
  void set(double angle, const VkGePoint2d& origin, double shift, double spacing, VkArray<double> segments) {
    m_angle = angle;
    m_origin = origin;
    m_shift = shift;
    m_spacing = spacing;
    m_segments = std::move(segments);
  }

 private:
  double m_angle = 0.0;
  VkGePoint2d m_origin;
  double m_shift = 0.0;
  double m_spacing = 0.0;
  VkArray<double> m_segments;
};

class VkHvFillPattern {
 public:
  const VkString& getName() const { return m_name; }
  // The hatch grids; empty for a solid fill.
  const VkArray<VkHvFillGrid>& getFillGrids() const { return m_grids; }
  void set(const VkString& name, VkArray<VkHvFillGrid> grids) {
    m_name = name;
    m_grids = std::move(grids);
  }

 private:
  VkString m_name;
  VkArray<VkHvFillGrid> m_grids;
};

class VkHvFillPatternElem : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvFillPatternElem);

 public:
  const VkHvFillPattern* getFillPattern() const { return &m_pattern; }
  VkHvFillPattern& fillPattern() { return m_pattern; }

 private:
  VkHvFillPattern m_pattern;
};
