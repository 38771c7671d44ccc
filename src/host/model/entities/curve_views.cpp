#include "curve_views.h"

#include "host/geometry/measure.h"
#include "host/geometry/polyline.h"

namespace dravix::host::model::entities {

double LineView::length() const { return geometry::distance(startPoint(), endPoint()); }
double LineView::angle() const { return geometry::lineAngle(startPoint(), endPoint()); }

Point3 CircleView::center() const {
  FieldReader f(record());
  return geometry::ocsToWcs(f.normal()).apply(f.point(10));
}

void CircleView::setCenter(const Point3& p) {
  Fields f = fields();
  f.setPoint(10, geometry::wcsToOcs(f.normal()).apply(p), "AcDbCircle");
}

void CircleView::setRadius(double r) {
  if (!(r > 0)) refuseValue(u"the radius must be positive");
  fields().setReal(40, r, "AcDbCircle");
}

double CircleView::startAngle() const { return isArc() ? toRadians(fields().real(50)) : 0; }
double CircleView::endAngle() const { return isArc() ? toRadians(fields().real(51)) : geometry::kTwoPi; }

geometry::ConicArc CircleView::curve() const {
  FieldReader f(record());
  return geometry::circleArc(geometry::ocsToWcs(f.normal()), f.point(10), radius(), startAngle(),
                             isArc() ? endAngle() : startAngle());
}

double CircleView::area() const {
  FieldReader f(record());
  // In the circle's own plane, where Green's integral is the plane area.
  auto arc = geometry::circleArc({}, f.point(10), radius(), startAngle(), isArc() ? endAngle() : startAngle());
  return geometry::pathArea({arc});
}

geometry::ConicArc EllipseView::curve() const {
  FieldReader f(record());
  return geometry::ellipseArc(center(), majorAxis(), f.normal(), radiusRatio(), startParameter(),
                              endParameter());
}

double EllipseView::area() const {
  // Moved into the XY plane: the area does not depend on where the ellipse lies.
  double a = geometry::length(majorAxis());
  auto arc = geometry::ellipseArc({}, {a, 0, 0}, {0, 0, 1}, radiusRatio(), startParameter(), endParameter());
  return geometry::pathArea({arc});
}

}  // namespace dravix::host::model::entities
