/*
 * Answers the general curve queries numerically from what a concrete curve gives through
 * getInterval and evalPoint. Closest point and distance both run through paramOf, so an override
 * of paramOf changes all three answers. Sampling by tolerance first gets a list of parameters from
 * sampleParams and then evaluates them, while sampling by count spaces the parameters itself. The
 * default box is built from tolerance samples, which in turn depend on length. Results are not
 * cached, so the queries follow a change of the curve at once.
 */
#include "ge/vk_ge_curve3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kMaxTurn = std::numbers::pi / 18.0;  // 10 degrees per sample step
constexpr double kMaxTurnWithTolerance = std::numbers::pi / 2.0;
// Four start pieces halved up to 12 times make at most 4 * 4096 = 16384 pieces, which is more than
// kMaxSamplesByTolerance, so sampleParams still needs its own cap.
constexpr int kMaxSampleDepth = 12;

// Five-point Gauss-Legendre rule of |C'| over [a, b].
double gaussSpeedIntegral(const VkGeCurve3d& curve, double a, double b) {
  // The nodes lie on [-1, 1] and the weights add up to 2, so the sum is scaled by half the width
  // of [a, b]. A constant speed of 3 over [0, 2] gives sum 6 times half 1, a length of 6. Node and
  // weight of the same index belong together.
  static constexpr double kNodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                       0.9061798459386640};
  static constexpr double kWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                         0.2369268850561891, 0.2369268850561891};
  const double half = 0.5 * (b - a), mid = 0.5 * (a + b);
  double sum = 0.0;
  VkArray<VkGeVector3d> d;
  for (int i = 0; i < 5; ++i) {
    curve.evalPoint(mid + half * kNodes[i], 1, d);
    sum += kWeights[i] * d[0].length();
  }
  return sum * half;
}

// The parameter whole is the caller's estimate for [a, b], passed down so that a level integrates
// just its two halves. The halves share the tolerance equally, which keeps the sum of the accepted
// differences within the tolerance given at the top.
double adaptiveLength(const VkGeCurve3d& curve, double a, double b, double whole, double tol, int depth) {
  const double m = 0.5 * (a + b);
  const double left = gaussSpeedIntegral(curve, a, m), right = gaussSpeedIntegral(curve, m, b);
  // At depth 0 the finer estimate is taken even when the difference is above tol; this bounds the
  // work where the speed has a kink or a jump.
  if (depth == 0 || std::fabs(left + right - whole) <= tol) return left + right;
  return adaptiveLength(curve, a, m, left, 0.5 * tol, depth - 1) +
         adaptiveLength(curve, m, b, right, 0.5 * tol, depth - 1);
}

}  // namespace

bool VkGeCurve3d::isKindOf(VkGe::EntityId kind) const {
  return kind == VkGe::kCurve3d || VkGeEntity3d::isKindOf(kind);
}

double VkGeCurve3d::paramOf(const VkGePoint3d& point, const VkGeTol& tol) const {
  const VkGeInterval range = getInterval();
  // The search needs finite ends, so an open side is cut at a parameter of 1e6 in size and the
  // answer stays inside that window.
  const double lo = range.isBoundedBelow() ? range.lowerBound() : -1e6;
  const double hi = range.isBoundedAbove() ? range.upperBound() : 1e6;
  // Coarse search over samples, then Newton on (C(t) - P) . C'(t) = 0.
  constexpr int kCoarse = 64;
  double best = lo, bestDist = evalPoint(lo).distanceTo(point);
  for (int i = 1; i <= kCoarse; ++i) {
    const double t = lo + (hi - lo) * i / kCoarse;
    const double dist = evalPoint(t).distanceTo(point);
    // The strict comparison keeps the lower parameter when two samples are equally near, as at the
    // seam of a closed curve.
    if (dist < bestDist) {
      best = t;
      bestDist = dist;
    }
  }
  VkArray<VkGeVector3d> d;
  double t = best;
  for (int iter = 0; iter < 30; ++iter) {
    const VkGePoint3d c = evalPoint(t, 2, d);
    const VkGeVector3d r = c - point;
    const double f = r.dot(d[0]);
    // This is the derivative of f: C' . C' from the moving point plus r . C'' from the turning
    // tangent.
    const double df = d[0].lengthSqrd() + r.dot(d[1]);
    // Without a positive slope the squared distance does not curve upwards here, and a Newton step
    // could run to a farthest point or divide by zero. The search stops with the t reached so far.
    if (df <= 0.0) break;
    // Clamping keeps the iteration on the curve. When the nearest point is an end, t sticks there,
    // moved becomes 0 and the loop ends.
    const double next = std::clamp(t - f / df, lo, hi);
    const double moved = std::fabs(next - t);
    t = next;
    // Parameter change times speed approximates the distance moved in space, so the stop test
    // means the same for angles, fractions and lengths as parameters.
    if (moved * d[0].length() <= tol.equalPoint() * 1e-3) break;
  }
  // Newton can settle at a worse place than it started from; the best coarse sample is then
  // returned, so the result is no farther away than any sample.
  return evalPoint(t).distanceTo(point) <= bestDist ? t : best;
}

VkGePoint3d VkGeCurve3d::closestPointTo(const VkGePoint3d& point, const VkGeTol& tol) const {
  return evalPoint(paramOf(point, tol));
}

double VkGeCurve3d::distanceTo(const VkGePoint3d& point, const VkGeTol& tol) const {
  return closestPointTo(point, tol).distanceTo(point);
}

double VkGeCurve3d::length(double fromParam, double toParam, double tol) const {
  if (fromParam > toParam) std::swap(fromParam, toParam);
  if (fromParam == toParam) return 0.0;
  // Starting from 16 pieces makes it less likely that five nodes miss a short stretch of changing
  // speed and that the first comparison agrees by chance.
  constexpr int kPieces = 16;
  const double step = (toParam - fromParam) / kPieces;
  // The pieces share tol, so 1.6e-9 gives 1e-10 for each. The floor keeps the tolerance above zero
  // when the caller passes 0 or a negative value.
  const double pieceTol = std::max(tol, 1e-14) / kPieces;
  double sum = 0.0;
  for (int i = 0; i < kPieces; ++i) {
    const double a = fromParam + i * step, b = a + step;
    sum += adaptiveLength(*this, a, b, gaussSpeedIntegral(*this, a, b), pieceTol, 10);
  }
  return sum;
}

double VkGeCurve3d::length(double tol) const {
  const VkGeInterval range = getInterval();
  return range.isBounded() ? length(range.lowerBound(), range.upperBound(), tol) : 0.0;
}

bool VkGeCurve3d::hasStartPoint(VkGePoint3d& point) const {
  const VkGeInterval range = getInterval();
  // On false the caller's point is left as it was.
  if (!range.isBoundedBelow()) return false;
  point = evalPoint(range.lowerBound());
  return true;
}

bool VkGeCurve3d::hasEndPoint(VkGePoint3d& point) const {
  const VkGeInterval range = getInterval();
  if (!range.isBoundedAbove()) return false;
  point = evalPoint(range.upperBound());
  return true;
}

bool VkGeCurve3d::isClosed(const VkGeTol& tol) const {
  VkGePoint3d start, end;
  // The order matters: start and end are compared after both calls have filled them, and a curve
  // open on either side is not closed.
  return hasStartPoint(start) && hasEndPoint(end) && start.isEqualTo(end, tol);
}

VkGeExtents3d VkGeCurve3d::getExtents() const {
  VkGeExtents3d box;
  if (!getInterval().isBounded()) return box;
  VkArray<VkGePoint3d> points;
  // The tolerance follows the size of the curve: a length of 1000 is sampled to 0.001. The box
  // encloses the samples, so it is approximate between them; classes with a closed form override
  // this.
  appendSamplePoints(nullptr, length() * 1e-6, points);
  return box.addPoints(points);
}

void VkGeCurve3d::appendSamplePoints(const VkGeInterval* range, double approxEps,
                                     VkArray<VkGePoint3d>& points, VkArray<double>* params) const {
  const VkGeInterval whole = getInterval();
  const VkGeInterval& used = range ? *range : whole;
  if (!used.isBounded()) return;
  // Skips the list of parameters when the ends are all there is. A range of zero width goes on
  // below, where it gives one point instead of two equal ones.
  if (samplesEndsOnly() && used.lowerBound() != used.upperBound()) {
    for (const double t : {used.lowerBound(), used.upperBound()}) {
      points.append(evalPoint(t));
      if (params) params->append(t);
    }
    return;
  }
  VkArray<double> ts;
  // sampleParams requires from < to, so a single parameter is handled here.
  if (used.lowerBound() == used.upperBound()) {
    ts.append(used.lowerBound());
  } else {
    sampleParams(used.lowerBound(), used.upperBound(), approxEps, ts);
  }
  for (double t : ts) {
    points.append(evalPoint(t));
    if (params) params->append(t);
  }
}

void VkGeCurve3d::appendSamplePoints(int numSample, VkArray<VkGePoint3d>& points,
                                     VkArray<double>* params) const {
  const VkGeInterval range = getInterval();
  if (numSample <= 0 || !range.isBounded()) return;
  for (int i = 0; i < numSample; ++i) {
    // One sample is a case of its own because numSample - 1 would divide by zero. Five samples
    // over [0, 1] fall at 0, 0.25, 0.5, 0.75 and 1.
    const double t =
        numSample == 1 ? range.lowerBound() : range.lowerBound() + range.length() * i / (numSample - 1);
    points.append(evalPoint(t));
    if (params) params->append(t);
  }
}

void VkGeCurve3d::getSamplePoints(int numSample, VkArray<VkGePoint3d>& points,
                                  VkArray<double>* params) const {
  points.clear();
  if (params) params->clear();
  appendSamplePoints(numSample, points, params);
}

void VkGeCurve3d::sampleParams(double from, double to, double approxEps, VkArray<double>& params) const {
  // Cuts [a, b] in halves until, with a tolerance, the piece's middle lies
  // within it of the chord (and the piece turns by at most a right angle),
  // or, without one, the tangent turns by no more than kMaxTurn.
  VkArray<VkGeVector3d> da, db;
  // A piece that is fine enough appends just its end b, because its start is already in the list.
  // Going left before right keeps the parameters ascending without duplicates at the joints.
  auto refine = [&](auto& self, double a, double b, int depth) -> void {
    // da and db are shared by all levels of the recursion. That works because their last use comes
    // before the recursive calls overwrite them.
    const VkGePoint3d pa = evalPoint(a, 1, da), pb = evalPoint(b, 1, db);
    const double m = 0.5 * (a + b);
    const VkGePoint3d pm = evalPoint(m);
    const VkGePoint3d chordMid = pa + (pb - pa) * 0.5;
    const bool turnsTooMuch = da[0].angleTo(db[0]) > (approxEps > 0.0 ? kMaxTurnWithTolerance : kMaxTurn);
    // The middle by parameter is compared with the middle of the chord, so uneven speed along a
    // straight piece also counts as straying and causes a cut.
    const bool strays = approxEps > 0.0 && pm.distanceTo(chordMid) > approxEps;
    if (depth < kMaxSampleDepth && (turnsTooMuch || strays)) {
      self(self, a, m, depth + 1);
      self(self, m, b, depth + 1);
    } else {
      params.append(b);
    }
  };
  params.append(from);
  // Over a full turn the tangents at both ends agree and would show no turning at all; quarters
  // reveal it. Without a tolerance a whole circle goes from 90 through 45, 22.5 and 11.25 to 5.625
  // degrees, giving 64 pieces and 65 parameters.
  constexpr int kStartPieces = 4;
  for (int i = 0; i < kStartPieces; ++i) {
    refine(refine, from + (to - from) * i / kStartPieces, from + (to - from) * (i + 1) / kStartPieces, 0);
  }
  // Replaces the whole list by even steps that include both ends. Since this clears params, the
  // caller must pass an empty array, as appendSamplePoints does.
  if (params.size() > static_cast<unsigned>(kMaxSamplesByTolerance)) {
    params.clear();
    for (int i = 0; i < kMaxSamplesByTolerance; ++i)
      params.append(from + (to - from) * i / (kMaxSamplesByTolerance - 1));
  }
}
