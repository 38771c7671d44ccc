#include "fields.h"

namespace dravix::host::model::entities {

std::size_t FieldReader::ownEnd() const {
  for (std::size_t i = 0; i < r_->size(); ++i) {
    int c = r_->code(i);
    if (c == 101 || c == 1001) return i;
  }
  return r_->size();
}

std::size_t FieldReader::find(int code, std::size_t from) const {
  std::size_t end = ownEnd();
  for (std::size_t i = from; i < end; ++i)
    if (r_->code(i) == code) return i;
  return dxf::npos;
}

double FieldReader::real(int code, double fallback) const {
  std::size_t i = find(code);
  return i == dxf::npos ? fallback : r_->real(i);
}

std::int64_t FieldReader::integer(int code, std::int64_t fallback) const {
  std::size_t i = find(code);
  return i == dxf::npos ? fallback : r_->integer(i);
}

std::string FieldReader::text(int code, std::string_view fallback) const {
  std::size_t i = find(code);
  return i == dxf::npos ? std::string(fallback) : r_->text(i);
}

Point3 FieldReader::pointAt(std::size_t i) const {
  auto p = r_->point(i);
  return {p[0], p[1], p[2]};
}

Point3 FieldReader::point(int code, const Point3& fallback) const {
  std::size_t i = find(code);
  return i == dxf::npos ? fallback : pointAt(i);
}

std::size_t FieldReader::insertionIndex(std::string_view subclass) const {
  std::size_t end = ownEnd();
  if (subclass.empty()) return end;
  for (std::size_t i = 0; i < end; ++i) {
    if (r_->code(i) != 100 || r_->text(i) != subclass) continue;
    for (++i; i < end && r_->code(i) != 100; ++i) {
    }
    return i;
  }
  return end;  // a file without subclass markers
}

void Fields::setRealAt(std::size_t i, double value) {
  if (w_->real(i) != value) w_->setReal(i, value);
}

void Fields::setReal(int code, double value, std::string_view subclass) {
  std::size_t i = find(code);
  if (i != dxf::npos) setRealAt(i, value);
  else w_->insertReal(insertionIndex(subclass), code, value);
}

void Fields::setInteger(int code, std::int64_t value, std::string_view subclass) {
  std::size_t i = find(code);
  if (i == dxf::npos) w_->insertInteger(insertionIndex(subclass), code, value);
  else if (w_->integer(i) != value) w_->setInteger(i, value);
}

void Fields::setText(int code, std::string_view value, std::string_view subclass) {
  std::size_t i = find(code);
  if (i == dxf::npos) w_->insert(insertionIndex(subclass), code, value);
  else if (w_->text(i) != value) w_->set(i, value);
}

void Fields::setPointAt(std::size_t i, const Point3& p) {
  int code = w_->code(i);
  setRealAt(i, p.x);
  const double v[2] = {p.y, p.z};
  for (int axis = 1; axis <= 2; ++axis) {
    std::size_t j = i + axis;
    if (j < w_->size() && w_->code(j) == code + 10 * axis) setRealAt(j, v[axis - 1]);
    else if (axis == 2 && p.z != 0) w_->insertReal(j, code + 20, p.z);
  }
}

void Fields::setPoint(int code, const Point3& p, std::string_view subclass) {
  std::size_t i = find(code);
  if (i != dxf::npos) {
    setPointAt(i, p);
    return;
  }
  std::size_t at = insertionIndex(subclass);
  w_->insertReal(at, code, p.x);
  w_->insertReal(at + 1, code + 10, p.y);
  w_->insertReal(at + 2, code + 20, p.z);
}

}  // namespace dravix::host::model::entities
