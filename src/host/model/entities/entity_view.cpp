#include "entity_view.h"

#include <cmath>

#include "host/api/host_errors.h"

namespace dravix::host::model::entities {

void refuseValue(std::u16string_view what) { throw api::hostError(api::HostFailure::InvalidValue, what); }

double toRadians(double degrees) { return degrees * (geometry::kPi / 180); }
double toDegrees(double radians) { return radians * (180 / geometry::kPi); }

PlaneMap planeMap(const geometry::Similarity& s, const Vec3& normal) {
  using geometry::Affine3;
  PlaneMap m;
  m.normal = s.rotateVector(normal);
  m.normalChanged = !(m.normal == normal);
  Affine3 world = s.toAffine();
  if (geometry::isDefaultExtrusion(normal) && !m.normalChanged) {
    m.ocs = world;
    m.turn = s.angle;
    return m;
  }
  m.ocs = geometry::wcsToOcs(m.normal) * world * geometry::ocsToWcs(normal);
  Vec3 x = m.ocs.applyVector({1, 0, 0});
  m.turn = std::atan2(x.y, x.x);
  return m;
}

}  // namespace dravix::host::model::entities
