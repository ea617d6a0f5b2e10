/*
 * Holds a parameter range with a flag for each end and puts the ends in order when both are
 * bounded.
 */
#include "ge/vk_ge_interval.h"

#include <utility>

VkGeInterval::VkGeInterval(double lower, double upper, double tolerance)
    : m_tolerance(tolerance), m_boundedBelow(true), m_boundedAbove(true) {
  set(lower, upper);
}

VkGeInterval::VkGeInterval(bool boundedBelow, bool boundedAbove, double lower, double upper, double tolerance)
    : m_lower(lower),
      m_upper(upper),
      m_tolerance(tolerance),
      m_boundedBelow(boundedBelow),
      m_boundedAbove(boundedAbove) {
  // With an open side the two values are not ends of one range, so their order is left alone.
  if (isBounded() && m_lower > m_upper) std::swap(m_lower, m_upper);
}

void VkGeInterval::set(double lower, double upper) {
  if (lower > upper) std::swap(lower, upper);
  m_lower = lower;
  m_upper = upper;
  // Setting values closes an interval that was open before.
  m_boundedBelow = m_boundedAbove = true;
}

double VkGeInterval::length() const {
  // The negative value tells an open interval from one of zero width.
  return isBounded() ? m_upper - m_lower : -1.0;
}

bool VkGeInterval::contains(double value) const {
  if (m_boundedBelow && value < m_lower - m_tolerance) return false;
  if (m_boundedAbove && value > m_upper + m_tolerance) return false;
  return true;
}
