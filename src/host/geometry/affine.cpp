#include "affine.h"

#include <cmath>

namespace dravix::host::geometry {

Affine3 Affine3::rotationZ(double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  return {{c, s, 0}, {-s, c, 0}, {0, 0, 1}, {}};
}

Affine3 Affine3::inverse() const {
  double det = determinant();
  if (det == 0) return {};
  // Rows of the inverse are the cross products of pairs of columns over the determinant.
  Vec3 r0 = cross(cols_[1], cols_[2]) * (1 / det);
  Vec3 r1 = cross(cols_[2], cols_[0]) * (1 / det);
  Vec3 r2 = cross(cols_[0], cols_[1]) * (1 / det);
  Vec3 c0{r0.x, r1.x, r2.x}, c1{r0.y, r1.y, r2.y}, c2{r0.z, r1.z, r2.z};
  Affine3 lin(c0, c1, c2, {});
  return {c0, c1, c2, -lin.applyVector(origin_)};
}

bool isDefaultExtrusion(const Vec3& n) { return n.x == 0 && n.y == 0 && n.z == 1; }

Affine3 ocsToWcs(const Vec3& normal) {
  Vec3 n = normalized(normal);
  if (length(n) == 0 || isDefaultExtrusion(n)) return {};
  constexpr double kLimit = 1.0 / 64;
  Vec3 ax = (std::abs(n.x) < kLimit && std::abs(n.y) < kLimit) ? cross(Vec3{0, 1, 0}, n)
                                                               : cross(Vec3{0, 0, 1}, n);
  ax = normalized(ax);
  Vec3 ay = normalized(cross(n, ax));
  return {ax, ay, n, {}};
}

Affine3 wcsToOcs(const Vec3& normal) {
  Affine3 m = ocsToWcs(normal);
  const Vec3 &a = m.column(0), &b = m.column(1), &c = m.column(2);
  return {{a.x, b.x, c.x}, {a.y, b.y, c.y}, {a.z, b.z, c.z}, {}};
}

Vec3 Similarity::rotateVector(const Vec3& v) const {
  if (angle == 0) return v;
  double c = std::cos(angle), s = std::sin(angle);
  return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

Vec3 Similarity::applyVector(const Vec3& v) const { return rotateVector(v) * scale; }

Point3 Similarity::apply(const Point3& p) const {
  if (isTranslation()) return p + shift;
  return base + applyVector(p - base) + shift;
}

Affine3 Similarity::toAffine() const {
  // One linear part and one translation, so that a pure move adds `shift` and nothing else
  // and the identity leaves every coordinate as it was.
  Vec3 ux = applyVector({1, 0, 0}), uy = applyVector({0, 1, 0}), uz{0, 0, scale};
  Affine3 linear(ux, uy, uz, {});
  return {ux, uy, uz, base + shift - linear.applyVector(base)};
}

}  // namespace dravix::host::geometry
