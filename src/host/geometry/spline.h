// B-splines (rational or not) as the drawing format stores them.
#pragma once

#include <vector>

#include "vec3.h"

namespace dravix::host::geometry {

struct Spline {
  int degree = 3;
  std::vector<double> knots;
  std::vector<Point3> control;
  std::vector<double> weights;  // empty or one per control point
  std::vector<Point3> fit;      // used when there are no control points
};

// Points along the curve, both ends included; a spline without a valid knot vector gives
// its control (or fit) points.
std::vector<Point3> flattenSpline(const Spline& s, int pointsPerSpan = 16);

}  // namespace dravix::host::geometry
