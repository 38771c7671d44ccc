// Boxes of curve pieces against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "host/geometry/curves.h"
#include "host/geometry/polyline.h"

namespace dravix::host::geometry {
namespace {

constexpr double kDeg = kPi / 180;
const double kS10 = std::sin(10 * kDeg), kC10 = std::cos(10 * kDeg), kR2 = std::sqrt(0.5);

void expectBox(const Box3& b, Point3 lo, Point3 hi) {
  ASSERT_FALSE(b.empty());
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(b.lower()[k], lo[k], 1e-9) << "lower " << k;
    EXPECT_NEAR(b.upper()[k], hi[k], 1e-9) << "upper " << k;
  }
}

struct ArcCase {
  const char* name;
  ConicArc arc;
  Point3 lo, hi;
};

TEST(CurveBoxes, ArcsAndEllipsesWithinTheirSweepOnly) {
  Affine3 id;
  const ArcCase cases[] = {
      {"quarter arc", circleArc(id, {0, 0, 0}, 1, 0, 90 * kDeg), {0, 0, 0}, {1, 1, 0}},
      {"arc across 0 degrees", circleArc(id, {0, 0, 0}, 1, 350 * kDeg, 10 * kDeg), {kC10, -kS10, 0}, {1, kS10, 0}},
      {"arc over the top", circleArc(id, {0, 0, 0}, 1, 45 * kDeg, 135 * kDeg), {-kR2, kR2, 0}, {kR2, 1, 0}},
      {"full circle at elevation", circleArc(id, {5, 5, 2}, 2, 0, 0), {3, 3, 2}, {7, 7, 2}},
      {"arc with mirrored extrusion", circleArc(ocsToWcs({0, 0, -1}), {0, 0, 0}, 1, 0, 90 * kDeg), {-1, 0, 0}, {0, 1, 0}},
      {"ellipse turned 90", ellipseArc({0, 0, 0}, {0, 2, 0}, {0, 0, 1}, 0.5, 0, kTwoPi), {-1, -2, 0}, {1, 2, 0}},
      {"ellipse turned 45",
       ellipseArc({0, 0, 0}, {std::sqrt(2.0), std::sqrt(2.0), 0}, {0, 0, 1}, 0.5, 0, kTwoPi),
       {-std::sqrt(2.5), -std::sqrt(2.5), 0}, {std::sqrt(2.5), std::sqrt(2.5), 0}},
      {"elliptical quarter", ellipseArc({0, 0, 0}, {2, 0, 0}, {0, 0, 1}, 0.5, 0, kPi / 2), {0, 0, 0}, {2, 1, 0}},
      {"elliptical arc across 0", ellipseArc({1, 1, 0}, {2, 0, 0}, {0, 0, 1}, 0.5, 1.5 * kPi, 0.5 * kPi), {1, 0, 0}, {3, 2, 0}},
      {"negative sweep", ConicArc{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, -kPi / 2}, {0, -1, 0}, {1, 0, 0}},
      {"mirrored by a negative scale",
       circleArc(id, {0, 0, 0}, 1, 0, 90 * kDeg).transformed(Affine3::scaling(-2, 1, 1)), {-2, 0, 0}, {0, 1, 0}},
      {"circle under non-uniform scale and rotation",
       circleArc(id, {0, 0, 0}, 1, 0, 0).transformed(Affine3::rotationZ(kPi / 2) * Affine3::scaling(3, 1, 1)),
       {-1, -3, 0}, {1, 3, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectBox(c.arc.box(), c.lo, c.hi);
  }
}

TEST(CurveBoxes, BulgeArcTurnsByTheSignOfItsBulge) {
  ConicArc ccw = bulgeArc({0, 0, 0}, {2, 0, 0}, 1);
  expectBox(ccw.box(), {0, -1, 0}, {2, 0, 0});
  EXPECT_NEAR(ccw.endPoint().x, 2, 1e-12);
  ConicArc cw = bulgeArc({0, 0, 0}, {2, 0, 0}, -1);
  expectBox(cw.box(), {0, 0, 0}, {2, 1, 0});
  // A quarter arc: bulge tan(22.5 degrees) from (1, 0) to (0, 1) about the origin.
  ConicArc q = bulgeArc({1, 0, 3}, {0, 1, 3}, std::tan(kPi / 8));
  EXPECT_NEAR(q.center.x, 0, 1e-12);
  EXPECT_NEAR(q.center.y, 0, 1e-12);
  EXPECT_NEAR(q.center.z, 3, 1e-12);
  EXPECT_NEAR(q.length(), kPi / 2, 1e-12);
}

struct PolyCase {
  const char* name;
  std::vector<PolyVertex> v;
  bool closed;
  Affine3 ocs;
  Point3 lo, hi;
};

TEST(CurveBoxes, PolylinesWithBulgesWidthsAndElevation) {
  // A donut drawn as the host draws it: two half-circle segments of width 0.6 on a
  // centre line of radius 5, so its box is 10.6 wide.
  std::vector<PolyVertex> donut{{{-5, 0, 0}, 1, 0.6, 0.6}, {{5, 0, 0}, 1, 0.6, 0.6}};
  const PolyCase cases[] = {
      {"square at elevation 4", {{{0, 0, 4}}, {{10, 0, 4}}, {{10, 10, 4}}, {{0, 10, 4}}}, true, {}, {0, 0, 4}, {10, 10, 4}},
      {"closing bulge", {{{0, 0, 0}}, {{2, 0, 0}}, {{2, 2, 0}}, {{0, 2, 0}, 1}}, true, {}, {-1, 0, 0}, {2, 2, 0}},
      {"open: the last bulge draws nothing", {{{0, 0, 0}}, {{2, 0, 0}, 1}}, false, {}, {0, 0, 0}, {2, 0, 0}},
      {"donut", donut, true, {}, {-5.3, -5.3, 0}, {5.3, 5.3, 0}},
      {"wide straight segment", {{{0, 0, 0}, 0, 2, 2}, {{10, 0, 0}}}, false, {}, {0, -1, 0}, {10, 1, 0}},
      {"tapering segment", {{{0, 0, 0}, 0, 4, 0}, {{10, 0, 0}}}, false, {}, {0, -2, 0}, {10, 2, 0}},
      {"mirrored plane at elevation 2", {{{1, 1, 2}}, {{3, 1, 2}}}, false, ocsToWcs({0, 0, -1}), {-3, 1, -2}, {-1, 1, -2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BoxSink sink(c.ocs);
    addPolyline(sink, c.v, c.closed);
    expectBox(sink.box(), c.lo, c.hi);
  }
}

TEST(Transforms, AffineAndSimilarityMaps) {
  Affine3 m = Affine3::translation({1, 2, 3}) * Affine3::rotationZ(kPi / 2) * Affine3::scaling(2, -1, 1);
  Point3 p = m.apply({1, 1, 1});  // scaled (2, -1, 1), turned (1, 2, 1), moved
  EXPECT_NEAR(p.x, 2, 1e-12);
  EXPECT_NEAR(p.y, 4, 1e-12);
  EXPECT_NEAR(p.z, 4, 1e-12);
  Point3 back = m.inverse().apply(p);
  EXPECT_NEAR(back.x, 1, 1e-12);
  EXPECT_NEAR(back.y, 1, 1e-12);
  EXPECT_NEAR(back.z, 1, 1e-12);

  Similarity r = Similarity::rotate({1, 1, 0}, kPi / 2);
  Point3 q = r.apply({2, 1, 5});
  EXPECT_NEAR(q.x, 1, 1e-12);
  EXPECT_NEAR(q.y, 2, 1e-12);
  EXPECT_EQ(q.z, 5);
  Similarity s = Similarity::scaleAbout({10, 0, 0}, 2);
  EXPECT_EQ(s.apply({15, 1, 1}), (Point3{20, 2, 2}));
  EXPECT_EQ(Similarity::move({1, 1, 1}, {2, 3, 4}).apply({0, 0, 0}), (Point3{1, 2, 3}));
  Point3 viaAffine = r.toAffine().apply({2, 1, 5});
  EXPECT_NEAR(viaAffine.x, q.x, 1e-12);
  EXPECT_NEAR(viaAffine.y, q.y, 1e-12);

  // The arbitrary-axis rule: a plane seen from below has its x axis reversed.
  Affine3 below = ocsToWcs({0, 0, -1});
  EXPECT_EQ(below.apply({1, 2, 3}), (Point3{-1, 2, -3}));
  Affine3 tilted = ocsToWcs({1, 1, 1});
  Point3 t = wcsToOcs({1, 1, 1}).apply(tilted.apply({3, 4, 5}));
  EXPECT_NEAR(t.x, 3, 1e-12);
  EXPECT_NEAR(t.y, 4, 1e-12);
  EXPECT_NEAR(t.z, 5, 1e-12);
}

}  // namespace
}  // namespace dravix::host::geometry
