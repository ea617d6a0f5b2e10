/*
 * Checks, evaluates, compares, transforms and reverses rational B-spline curves. The constructor
 * checks the degree, the array sizes, the knot order and the weights, and evaluation indexes the
 * arrays relying on those checks. To evaluate, findSpan picks the knot span, basisDerivatives
 * gives the degree + 1 basis functions that act there, and evalPoint sums the weighted control
 * points and divides the weight out again. A default-constructed curve has no control points,
 * which getInterval and evalPoint handle separately.
 */
#include "ge/vk_ge_nurb_curve3d.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/vk_error.h"

namespace {

// The knot span i with knots[i] <= t < knots[i + 1], clamped to the valid spans.
int findSpan(int n, int degree, double t, const VkArray<double>& knots) {
  // At or beyond the end of the range no span satisfies knots[i] <= t < knots[i + 1], so the last
  // span is used and the end point belongs to the curve.
  if (t >= knots[n]) return n - 1;
  if (t <= knots[degree]) return degree;
  // Bisection keeps knots[low] <= t < knots[high]. With knots 0 0 0 1 2 2 2, degree 2, n = 4 and t
  // = 1.5, low moves from 2 to 3 and 3 is returned. On a repeated knot low ends at its last copy,
  // so the span found is not empty.
  int low = degree, high = n;
  while (high - low > 1) {
    const int mid = (low + high) / 2;
    (t < knots[mid] ? high : low) = mid;
  }
  return low;
}

// ders[k][j]: the k-th derivative of the basis function span - degree + j at t.
std::vector<std::vector<double>> basisDerivatives(int span, double t, int degree, int numDeriv,
                                                  const VkArray<double>& knots) {
  // ndu is one table for two things: on and above the diagonal, ndu[r][j] is the r-th basis
  // function of degree j; below it, ndu[j][r] is the knot difference that divided it. For knots 0
  // 0 1 1, degree 1 and t = 0.25, the last column becomes 0.75 and 0.25. numDeriv must not exceed
  // degree, or p - k would become a negative index.
  const int p = degree;
  std::vector<std::vector<double>> ndu(p + 1, std::vector<double>(p + 1, 0.0));
  std::vector<double> left(p + 1), right(p + 1);
  ndu[0][0] = 1.0;
  for (int j = 1; j <= p; ++j) {
    left[j] = t - knots[span + 1 - j];
    right[j] = knots[span + j] - t;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      ndu[j][r] = right[r + 1] + left[j - r];
      // Repeated knots can make the difference zero; such a term counts as 0 instead of dividing
      // by zero.
      const double temp = ndu[j][r] == 0.0 ? 0.0 : ndu[r][j - 1] / ndu[j][r];
      ndu[r][j] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    ndu[j][j] = saved;
  }
  std::vector<std::vector<double>> ders(numDeriv + 1, std::vector<double>(p + 1, 0.0));
  for (int j = 0; j <= p; ++j) ders[0][j] = ndu[j][p];
  std::vector<std::vector<double>> a(2, std::vector<double>(p + 1, 0.0));
  for (int r = 0; r <= p; ++r) {
    // The two rows of a hold the coefficients of the previous derivative (s1) and the current one
    // (s2). They swap after each k, since each order needs only the one before it.
    int s1 = 0, s2 = 1;
    a[0][0] = 1.0;
    for (int k = 1; k <= numDeriv; ++k) {
      double d = 0.0;
      const int rk = r - k, pk = p - k;
      if (r >= k) {
        a[s2][0] = ndu[pk + 1][rk] == 0.0 ? 0.0 : a[s1][0] / ndu[pk + 1][rk];
        d = a[s2][0] * ndu[rk][pk];
      }
      // j1 and j2 limit the sum to lower-degree functions that exist in this span; outside them
      // the indices into ndu would leave the table.
      const int j1 = rk >= -1 ? 1 : -rk;
      const int j2 = (r - 1 <= pk) ? k - 1 : p - r;
      for (int j = j1; j <= j2; ++j) {
        a[s2][j] = ndu[pk + 1][rk + j] == 0.0 ? 0.0 : (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j];
        d += a[s2][j] * ndu[rk + j][pk];
      }
      if (r <= pk) {
        a[s2][k] = ndu[pk + 1][r] == 0.0 ? 0.0 : -a[s1][k - 1] / ndu[pk + 1][r];
        d += a[s2][k] * ndu[r][pk];
      }
      ders[k][r] = d;
      std::swap(s1, s2);
    }
  }
  // The sums above lack the factor p (p - 1) ... (p - k + 1), which is built up here; for degree 3
  // it is 3, 6, 6.
  double factor = p;
  for (int k = 1; k <= numDeriv; ++k) {
    for (int j = 0; j <= p; ++j) ders[k][j] *= factor;
    factor *= (p - k);
  }
  return ders;
}

double binomial(int n, int k) {
  double result = 1.0;
  // Multiplying before dividing keeps each intermediate value a whole number: for n = 4, k = 2 it
  // goes 3, then 3 * 4 / 2 = 6.
  for (int i = 1; i <= k; ++i) result = result * (n - k + i) / i;
  return result;
}

}  // namespace

VkGeNurbCurve3d::VkGeNurbCurve3d(int degree, const VkArray<double>& knots,
                                 const VkArray<VkGePoint3d>& controlPoints, const VkArray<double>& weights)
    : m_degree(degree), m_knots(knots), m_controlPoints(controlPoints), m_weights(weights) {
  const int n = static_cast<int>(controlPoints.size());
  if (degree < 1) throw VkError(eInvalidInput, L"a spline needs a degree of at least 1");
  if (n < degree + 1) {
    throw VkError(eInvalidInput, VkString().format(L"a spline of degree %d needs at least %d control points",
                                                   degree, degree + 1));
  }
  if (static_cast<int>(knots.size()) != n + degree + 1) {
    throw VkError(eInvalidInput,
                  VkString().format(L"a spline of %d control points and degree %d needs %d knots, not %d", n,
                                    degree, n + degree + 1, static_cast<int>(knots.size())));
  }
  // The size checks above must come first, since they guarantee that knots[n] and knots[degree]
  // exist.
  if (!std::is_sorted(knots.begin(), knots.end()) || !(knots[n] > knots[degree])) {
    throw VkError(eInvalidInput, L"the knots of a spline must not decrease and must span a range");
  }
  if (!weights.isEmpty() && static_cast<int>(weights.size()) != n) {
    throw VkError(eInvalidInput, L"a spline needs one weight per control point");
  }
  for (double w : weights) {
    // Written as a negation so that NaN is refused too. Weights above 0 keep the divisor w[0] in
    // evalPoint above 0 within the interval.
    if (!(w > 0.0)) throw VkError(eInvalidInput, L"the weights of a spline must be above 0");
  }
}

VkGeNurbCurve3d* VkGeNurbCurve3d::copy() const {
  return new VkGeNurbCurve3d(*this);
}

bool VkGeNurbCurve3d::isEqualTo(const VkGeEntity3d& other, const VkGeTol& tol) const {
  // Compares the defining data, not the shape: the same path with another degree or other knots is
  // unequal, and so is a curve with explicit weights of 1 against one without weights.
  if (other.type() != type()) return false;
  const auto& s = static_cast<const VkGeNurbCurve3d&>(other);
  if (s.m_degree != m_degree || s.m_knots.size() != m_knots.size() ||
      s.m_controlPoints.size() != m_controlPoints.size() || s.isRational() != isRational()) {
    return false;
  }
  for (unsigned i = 0; i < m_knots.size(); ++i) {
    if (std::fabs(m_knots[i] - s.m_knots[i]) > tol.equalVector()) return false;
  }
  for (unsigned i = 0; i < m_controlPoints.size(); ++i) {
    if (!m_controlPoints[i].isEqualTo(s.m_controlPoints[i], tol)) return false;
    if (isRational() && std::fabs(m_weights[i] - s.m_weights[i]) > tol.equalVector()) return false;
  }
  return true;
}

VkGeNurbCurve3d& VkGeNurbCurve3d::transformBy(const VkGeMatrix3d& m) {
  // Rational B-splines are invariant under affine maps of their control points.
  for (VkGePoint3d& p : m_controlPoints) p.transformBy(m);
  return *this;
}

VkGeInterval VkGeNurbCurve3d::getInterval() const {
  if (m_controlPoints.isEmpty()) return VkGeInterval();
  return VkGeInterval(m_knots[m_degree], m_knots[m_controlPoints.size()]);
}

VkGePoint3d VkGeNurbCurve3d::evalPoint(double param) const {
  VkArray<VkGeVector3d> unused;
  return evalPoint(param, 0, unused);
}

VkGePoint3d VkGeNurbCurve3d::evalPoint(double param, int numDeriv, VkArray<VkGeVector3d>& derivatives) const {
  derivatives.clear();
  if (m_controlPoints.isEmpty()) return VkGePoint3d();
  const int n = static_cast<int>(m_controlPoints.size());
  // Only the span is clamped, not param, so a parameter outside the interval continues the first
  // or last polynomial piece.
  const int span = findSpan(n, m_degree, param, m_knots);
  // Basis derivatives above the degree are zero and are not computed. The quotient rule below
  // still runs to numDeriv, because a rational curve can have nonzero derivatives above its
  // degree.
  const int basisDeriv = std::min(numDeriv, m_degree);
  const auto ders = basisDerivatives(span, param, m_degree, basisDeriv, m_knots);
  // Derivatives of the homogeneous curve (w P, w), then the quotient rule.
  std::vector<VkGeVector3d> a(numDeriv + 1);
  std::vector<double> w(numDeriv + 1, 0.0);
  for (int k = 0; k <= basisDeriv; ++k) {
    for (int j = 0; j <= m_degree; ++j) {
      const int i = span - m_degree + j;
      const double weight = isRational() ? m_weights[i] : 1.0;
      a[k] += m_controlPoints[i].asVector() * (ders[k][j] * weight);
      w[k] += ders[k][j] * weight;
    }
  }
  std::vector<VkGeVector3d> c(numDeriv + 1);
  for (int k = 0; k <= numDeriv; ++k) {
    VkGeVector3d v = a[k];
    // Each derivative needs all lower ones, so k must ascend. For k = 1 this gives (a[1] - c[0] *
    // w[1]) / w[0]; without weights w is 1, 0, 0, ... and c equals a.
    for (int i = 1; i <= k; ++i) v -= c[k - i] * (binomial(k, i) * w[i]);
    c[k] = v / w[0];
  }
  for (int k = 1; k <= numDeriv; ++k) derivatives.append(c[k]);
  return VkGePoint3d(c[0].x, c[0].y, c[0].z);
}

VkGeNurbCurve3d& VkGeNurbCurve3d::reverseParam() {
  // Mirror the knots about the middle of the range and reverse the points.
  const double sum = m_knots.first() + m_knots.last();
  VkArray<double> knots;
  // Walking backwards keeps the knots non-decreasing: 0 0 0 1 3 3 3 becomes 0 0 0 2 3 3 3. The
  // point formerly at t is then found at sum - t.
  for (int i = static_cast<int>(m_knots.size()) - 1; i >= 0; --i) knots.append(sum - m_knots[i]);
  m_knots = knots;
  m_controlPoints.reverse();
  if (isRational()) m_weights.reverse();
  return *this;
}
