#include "spline.h"

#include <algorithm>

namespace dravix::host::geometry {

namespace {

// De Boor's algorithm in homogeneous coordinates at parameter `t` of span `k`.
Point3 deBoor(const Spline& s, size_t k, double t) {
  int p = s.degree;
  std::vector<Vec3> d(p + 1);
  std::vector<double> w(p + 1);
  for (int j = 0; j <= p; ++j) {
    size_t i = k - p + j;
    w[j] = s.weights.size() == s.control.size() ? s.weights[i] : 1.0;
    d[j] = s.control[i] * w[j];
  }
  for (int r = 1; r <= p; ++r)
    for (int j = p; j >= r; --j) {
      size_t i = k - p + j;
      double den = s.knots[i + p + 1 - r] - s.knots[i];
      double a = den == 0 ? 0 : (t - s.knots[i]) / den;
      d[j] = d[j - 1] * (1 - a) + d[j] * a;
      w[j] = w[j - 1] * (1 - a) + w[j] * a;
    }
  return w[p] != 0 ? d[p] * (1 / w[p]) : d[p];
}

}  // namespace

std::vector<Point3> flattenSpline(const Spline& s, int pointsPerSpan) {
  size_t n = s.control.size();
  int p = s.degree;
  if (n == 0) return s.fit;
  if (p < 1 || n < static_cast<size_t>(p + 1) || s.knots.size() != n + p + 1 ||
      !std::is_sorted(s.knots.begin(), s.knots.end()))
    return s.control;
  std::vector<Point3> out;
  for (size_t k = p; k < n; ++k) {
    double a = s.knots[k], b = s.knots[k + 1];
    if (b <= a) continue;
    for (int i = out.empty() ? 0 : 1; i <= pointsPerSpan; ++i)
      out.push_back(deBoor(s, k, a + (b - a) * i / pointsPerSpan));
  }
  return out.empty() ? s.control : out;
}

}  // namespace dravix::host::geometry
