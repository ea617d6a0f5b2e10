#pragma once
// Tolerances of geometric comparisons. Two points are equal when they lie no
// farther apart than equalPoint; two vectors are equal, parallel or
// perpendicular when the test's deviation is no more than equalVector.
// VkGeContext::gTol is the one global tolerance the library and its callers
// share (1e-10 for both unless changed).

class VkGeTol {
 public:
  VkGeTol() = default;
  VkGeTol(double equalPoint, double equalVector) : m_equalPoint(equalPoint), m_equalVector(equalVector) {}

  double equalPoint() const { return m_equalPoint; }
  double equalVector() const { return m_equalVector; }
  void setEqualPoint(double value) { m_equalPoint = value; }
  void setEqualVector(double value) { m_equalVector = value; }

 private:
  double m_equalPoint = 1e-10;
  double m_equalVector = 1e-10;
};

struct VkGeContext {
  // The global tolerance: the default of every tolerance argument.
  static VkGeTol gTol;
};
