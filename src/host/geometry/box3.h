// Axis-aligned boxes: lower and upper corner, or empty.
#pragma once

#include <algorithm>
#include <limits>

#include "vec3.h"

namespace dravix::host::geometry {

class Box3 {
 public:
  Box3() = default;
  Box3(const Point3& a, const Point3& b) { extend(a); extend(b); }

  bool empty() const { return lo_.x > hi_.x; }
  const Point3& lower() const { return lo_; }
  const Point3& upper() const { return hi_; }
  Point3 center() const { return midpoint(lo_, hi_); }
  Vec3 size() const { return empty() ? Vec3{} : hi_ - lo_; }

  void extend(const Point3& p) {
    lo_ = {std::min(lo_.x, p.x), std::min(lo_.y, p.y), std::min(lo_.z, p.z)};
    hi_ = {std::max(hi_.x, p.x), std::max(hi_.y, p.y), std::max(hi_.z, p.z)};
  }
  void extend(const Box3& b) {
    if (!b.empty()) { extend(b.lo_); extend(b.hi_); }
  }
  bool contains(const Point3& p) const {
    return p.x >= lo_.x && p.x <= hi_.x && p.y >= lo_.y && p.y <= hi_.y && p.z >= lo_.z &&
           p.z <= hi_.z;
  }
  friend bool operator==(const Box3&, const Box3&) = default;

 private:
  static constexpr double kInf = std::numeric_limits<double>::infinity();
  Point3 lo_{kInf, kInf, kInf};
  Point3 hi_{-kInf, -kInf, -kInf};
};

}  // namespace dravix::host::geometry
