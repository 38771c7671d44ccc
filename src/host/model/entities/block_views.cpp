#include "block_views.h"

namespace dravix::host::model::entities {

Point3 InsertView::insertionPoint() const {
  return geometry::ocsToWcs(normal()).apply(fields().point(10));
}

void InsertView::setInsertionPoint(const Point3& p) {
  fields().setPoint(10, geometry::wcsToOcs(normal()).apply(p), "AcDbBlockReference");
}

Vec3 InsertView::scale() const {
  FieldReader f(record());
  return {f.real(41, 1), f.real(42, 1), f.real(43, 1)};
}

std::vector<geometry::Affine3> InsertView::blockToWorld() const {
  using geometry::Affine3;
  FieldReader f(record());
  Point3 base{};
  if (auto b = block()) base = FieldReader(d_->record(d_->blocks()[*b].begin)).point(10);
  Vec3 s = scale();
  Affine3 local = Affine3::rotationZ(rotation()) * Affine3::scaling(s.x, s.y, s.z) *
                  Affine3::translation(-base);
  Affine3 ocs = geometry::ocsToWcs(normal());
  Point3 at = f.point(10);
  auto cols = std::max<std::int64_t>(1, f.integer(70, 1)), rows = std::max<std::int64_t>(1, f.integer(71, 1));
  double dx = f.real(44), dy = f.real(45);
  std::vector<Affine3> out;
  Affine3 turn = Affine3::rotationZ(rotation());
  for (std::int64_t r = 0; r < rows; ++r)
    for (std::int64_t c = 0; c < cols; ++c) {
      // Array spacing runs along the reference's own rotated axes.
      Vec3 cell = turn.applyVector({dx * static_cast<double>(c), dy * static_cast<double>(r), 0});
      out.push_back(ocs * Affine3::translation(at + cell) * local);
    }
  return out;
}

std::vector<RecordId> InsertView::attributes() const {
  std::vector<RecordId> out;
  for (RecordId f : d_->followers(id_))
    if (d_->record(f).type() == "ATTRIB") out.push_back(f);
  return out;
}

}  // namespace dravix::host::model::entities
