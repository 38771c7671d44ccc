// Affine maps of 3-D space (a linear part and a translation), the coordinate systems of
// planar entities, and the similarity maps behind Move, Rotate and ScaleEntity.
#pragma once

#include <array>

#include "vec3.h"

namespace dravix::host::geometry {

class Affine3 {
 public:
  // The identity.
  Affine3() = default;
  // Columns are the images of the unit axes; `origin` the image of the origin.
  Affine3(const Vec3& ux, const Vec3& uy, const Vec3& uz, const Vec3& origin)
      : cols_{ux, uy, uz}, origin_(origin) {}

  static Affine3 translation(const Vec3& d) { return {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, d}; }
  static Affine3 scaling(double sx, double sy, double sz) {
    return {{sx, 0, 0}, {0, sy, 0}, {0, 0, sz}, {}};
  }
  // Rotation by `angle` radians about the Z axis through the origin.
  static Affine3 rotationZ(double angle);

  Point3 apply(const Point3& p) const { return applyVector(p) + origin_; }
  Vec3 applyVector(const Vec3& v) const { return cols_[0] * v.x + cols_[1] * v.y + cols_[2] * v.z; }
  const Vec3& column(int i) const { return cols_[i]; }
  const Vec3& origin() const { return origin_; }
  double determinant() const { return dot(cols_[0], cross(cols_[1], cols_[2])); }
  // Fails (returns the identity) only for a singular map; callers never build one.
  Affine3 inverse() const;

  // (a * b).apply(p) == a.apply(b.apply(p)).
  friend Affine3 operator*(const Affine3& a, const Affine3& b) {
    return {a.applyVector(b.cols_[0]), a.applyVector(b.cols_[1]), a.applyVector(b.cols_[2]),
            a.apply(b.origin_)};
  }

 private:
  std::array<Vec3, 3> cols_{Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
  Vec3 origin_{};
};

// The object coordinate system of a planar entity with extrusion `normal`, by the
// arbitrary-axis rule of the drawing format: OCS to WCS. Its inverse is its transpose.
Affine3 ocsToWcs(const Vec3& normal);
Affine3 wcsToOcs(const Vec3& normal);
// True when `normal` is the default extrusion (0, 0, 1), where OCS and WCS agree.
bool isDefaultExtrusion(const Vec3& normal);

// The maps the host applies to entities: uniform scale, rotation about Z and translation,
// p' = base + scale * Rz(angle) * (p - base) + shift. Angles in radians.
struct Similarity {
  Point3 base{};
  double scale = 1;
  double angle = 0;
  Vec3 shift{};

  static Similarity move(const Point3& from, const Point3& to) { return {{}, 1, 0, to - from}; }
  static Similarity rotate(const Point3& base, double angle) { return {base, 1, angle, {}}; }
  static Similarity scaleAbout(const Point3& base, double factor) { return {base, factor, 0, {}}; }

  Point3 apply(const Point3& p) const;
  Vec3 applyVector(const Vec3& v) const;  // rotation and scale only
  Vec3 rotateVector(const Vec3& v) const;  // rotation only (directions, normals)
  bool isTranslation() const { return scale == 1 && angle == 0; }
  Affine3 toAffine() const;
};

}  // namespace dravix::host::geometry
