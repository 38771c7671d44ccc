// Typed access to an entity record's own groups (before any embedded object or extended
// data). Setters write only a value that differs, so an untouched group keeps its text, and
// insert an absent group at the end of the subclass that owns it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/dxf/record.h"
#include "host/geometry/vec3.h"

namespace dravix::host::model::entities {

using geometry::Point3;
using geometry::Vec3;

class FieldReader {
 public:
  explicit FieldReader(const dxf::Record& r) : r_(&r) {}

  const dxf::Record& record() const { return *r_; }
  // Index of the first group `code` at or after `from` among the entity's own groups.
  std::size_t find(int code, std::size_t from = 0) const;
  // One past the entity's own groups: the embedded object (101) or extended data (1001).
  std::size_t ownEnd() const;

  bool has(int code) const { return find(code) != dxf::npos; }
  double real(int code, double fallback = 0) const;
  std::int64_t integer(int code, std::int64_t fallback = 0) const;
  std::string text(int code, std::string_view fallback = {}) const;
  // x at `code`, y at code + 10, z at code + 20 (z 0 when absent).
  Point3 point(int code, const Point3& fallback = {}) const;
  Point3 pointAt(std::size_t i) const;
  // The extrusion (210), (0, 0, 1) when absent.
  Vec3 normal() const { return point(210, {0, 0, 1}); }
  // Where a group of `subclass` goes when it is absent.
  std::size_t insertionIndex(std::string_view subclass) const;

 private:
  const dxf::Record* r_;
};

class Fields : public FieldReader {
 public:
  explicit Fields(dxf::Record& r) : FieldReader(r), w_(&r) {}
  dxf::Record& record() const { return *w_; }

  // `subclass` names the marker whose section an absent group is added to.
  void setReal(int code, double value, std::string_view subclass = {});
  void setInteger(int code, std::int64_t value, std::string_view subclass = {});
  void setText(int code, std::string_view value, std::string_view subclass = {});
  void setPoint(int code, const Point3& p, std::string_view subclass = {});
  void setRealAt(std::size_t i, double value);
  // The point whose x is at group i: x, y and, when the record holds it, z.
  void setPointAt(std::size_t i, const Point3& p);

 private:
  dxf::Record* w_;
};

}  // namespace dravix::host::model::entities
