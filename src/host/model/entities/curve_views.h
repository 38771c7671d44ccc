// Lines, circles, arcs and ellipses. Points are WCS; angles radians.
#pragma once

#include "entity_view.h"
#include "host/geometry/curves.h"

namespace dravix::host::model::entities {

class LineView : public EntityView {
 public:
  using EntityView::EntityView;
  Point3 startPoint() const { return fields().point(10); }
  void setStartPoint(const Point3& p) { fields().setPoint(10, p, "AcDbLine"); }
  Point3 endPoint() const { return fields().point(11); }
  void setEndPoint(const Point3& p) { fields().setPoint(11, p, "AcDbLine"); }
  double length() const;
  double angle() const;  // direction in the XY plane, 0 to 2pi
};

// CIRCLE and ARC (an arc is a circle with its two angles).
class CircleView : public EntityView {
 public:
  using EntityView::EntityView;
  Point3 center() const;
  void setCenter(const Point3& p);
  double radius() const { return fields().real(40); }
  void setRadius(double r);  // > 0
  double startAngle() const;
  double endAngle() const;
  bool isArc() const { return kind() == Kind::Arc; }
  geometry::ConicArc curve() const;
  double arcLength() const { return curve().length(); }
  // A circle's disc; an arc's segment between the arc and its chord.
  double area() const;
};

class EllipseView : public EntityView {
 public:
  using EntityView::EntityView;
  Point3 center() const { return fields().point(10); }
  void setCenter(const Point3& p) { fields().setPoint(10, p, "AcDbEllipse"); }
  Vec3 majorAxis() const { return fields().point(11); }
  double radiusRatio() const { return fields().real(40, 1); }
  double startParameter() const { return fields().real(41); }
  double endParameter() const { return fields().real(42, geometry::kTwoPi); }
  geometry::ConicArc curve() const;
  // A full ellipse's area; an elliptical arc's area closed by its chord.
  double area() const;
};

}  // namespace dravix::host::model::entities
