#pragma once
// A range of real numbers, each end bounded or not, with the tolerance used
// by its comparisons. The default interval is unbounded on both sides with
// both values 0. A bounded interval keeps lower <= upper (set swaps them).

class VkGeInterval {
 public:
  static constexpr double kDefaultTolerance = 1e-12;

  VkGeInterval() = default;
  // The bounded interval [lower, upper].
  VkGeInterval(double lower, double upper, double tolerance = kDefaultTolerance);
  // An interval bounded only on the sides whose flag is set; the value of an
  // unbounded side is kept but not used.
  VkGeInterval(bool boundedBelow, bool boundedAbove, double lower, double upper,
               double tolerance = kDefaultTolerance);

  void set(double lower, double upper);
  double lowerBound() const { return m_lower; }
  double upperBound() const { return m_upper; }
  void getBounds(double& lower, double& upper) const {
    lower = m_lower;
    upper = m_upper;
  }
  bool isBoundedBelow() const { return m_boundedBelow; }
  bool isBoundedAbove() const { return m_boundedAbove; }
  bool isBounded() const { return m_boundedBelow && m_boundedAbove; }
  double tolerance() const { return m_tolerance; }
  void setTolerance(double tolerance) { m_tolerance = tolerance; }
  // upper - lower of a bounded interval, else -1.
  double length() const;
  // True when value lies in the interval or within its tolerance of a bounded end.
  bool contains(double value) const;

 private:
  double m_lower = 0.0;
  double m_upper = 0.0;
  double m_tolerance = kDefaultTolerance;
  bool m_boundedBelow = false;
  bool m_boundedAbove = false;
};
