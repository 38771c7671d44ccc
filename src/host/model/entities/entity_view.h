// The base of the typed views: an entity record of a drawing, named by its id. Views read
// and write the record's groups in place; what a view does not change stays as read.
#pragma once

#include <string>
#include <string_view>

#include "fields.h"
#include "host/geometry/affine.h"
#include "host/model/drawing.h"
#include "object_name.h"

namespace dravix::host::model::entities {

class EntityView {
 public:
  EntityView(Drawing& d, RecordId id) : d_(&d), id_(id) {}

  Drawing& drawing() const { return *d_; }
  RecordId id() const { return id_; }
  dxf::Record& record() const { return d_->record(id_); }
  Fields fields() const { return Fields(record()); }
  Kind kind() const { return kindOf(record()); }
  std::string objectName() const { return entities::objectName(record()); }

 protected:
  Drawing* d_;
  RecordId id_;
};

// Refuses a value the host does not take, with the host's invalid-argument error.
[[noreturn]] void refuseValue(std::u16string_view what);

// Angles are stored in degrees by most kinds; the host speaks radians.
double toRadians(double degrees);
double toDegrees(double radians);

// The similarity of Move/Rotate/ScaleEntity seen in the plane of an entity with extrusion
// `normal`: the map of its OCS coordinates (old plane to new plane), the turn of its
// in-plane angles, and its new extrusion.
struct PlaneMap {
  geometry::Affine3 ocs;
  double turn = 0;  // radians
  Vec3 normal{0, 0, 1};
  bool normalChanged = false;
};
PlaneMap planeMap(const geometry::Similarity& s, const Vec3& normal);

}  // namespace dravix::host::model::entities
