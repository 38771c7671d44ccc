#include "polyline.h"

#include <cmath>

namespace dravix::host::geometry {

namespace {

Segment segmentOf(const PolyVertex& a, const PolyVertex& b) {
  if (a.bulge == 0) return LineSeg{a.p, b.p};
  return bulgeArc(a.p, b.p, a.bulge);
}

bool degenerate(const PolyVertex& a, const PolyVertex& b) { return a.p.x == b.p.x && a.p.y == b.p.y; }

// A wide segment's outline: both edges, offset by half the width on each side.
void addWideSegment(BoxSink& sink, const PolyVertex& a, const PolyVertex& b) {
  double h0 = a.startWidth / 2, h1 = a.endWidth / 2;
  if (a.bulge == 0) {
    Vec3 d = normalized(Vec3{b.p.x - a.p.x, b.p.y - a.p.y, 0});
    Vec3 n{-d.y, d.x, 0};
    for (double s : {1.0, -1.0}) {
      sink.point(a.p + n * (s * h0));
      sink.point(b.p + n * (s * h1));
    }
    return;
  }
  ConicArc arc = bulgeArc(a.p, b.p, a.bulge);
  double r = length(arc.u);
  if (h0 == h1) {
    for (double s : {1.0, -1.0}) {
      double k = (r + s * h0) / r;
      sink.segment(ConicArc{arc.center, arc.u * k, arc.v * k, arc.start, arc.sweep});
    }
    return;
  }
  // The width tapers along the arc: both edges are spirals, followed in small steps.
  const int steps = 64;
  for (int i = 0; i <= steps; ++i) {
    double f = static_cast<double>(i) / steps, t = arc.start + arc.sweep * f;
    double h = h0 + (h1 - h0) * f;
    Vec3 radial{std::cos(t), std::sin(t), 0};
    sink.point(arc.center + radial * (r + h));
    sink.point(arc.center + radial * (r - h));
  }
}

}  // namespace

Path polylinePath(std::span<const PolyVertex> v, bool closed) {
  Path path;
  size_t n = v.size();
  size_t count = closed ? n : (n ? n - 1 : 0);
  for (size_t i = 0; i < count; ++i) {
    const auto& a = v[i];
    const auto& b = v[(i + 1) % n];
    if (!degenerate(a, b)) path.push_back(segmentOf(a, b));
  }
  return path;
}

void addPolyline(BoxSink& sink, std::span<const PolyVertex> v, bool closed) {
  for (const auto& p : v) sink.point(p.p);
  size_t n = v.size();
  size_t count = closed ? n : (n ? n - 1 : 0);
  for (size_t i = 0; i < count; ++i) {
    const auto& a = v[i];
    const auto& b = v[(i + 1) % n];
    if (degenerate(a, b)) continue;
    if (a.startWidth != 0 || a.endWidth != 0)
      addWideSegment(sink, a, b);
    else
      sink.segment(segmentOf(a, b));
  }
}

double polylineLength(std::span<const PolyVertex> v, bool closed) {
  double sum = 0;
  for (const auto& s : polylinePath(v, closed)) sum += length(s);
  return sum;
}

double pathArea(const Path& path) {
  if (path.empty()) return 0;
  double sum = 0;
  for (const auto& s : path) sum += signedAreaPart(s);
  Point3 e = endOf(path.back()), s = startOf(path.front());
  if (e.x != s.x || e.y != s.y) sum += signedAreaPart(LineSeg{e, s});
  return std::abs(sum);
}

double polylineArea(std::span<const PolyVertex> v, bool closed) {
  // An open polyline's closing chord is straight: the last vertex's bulge does not count.
  return pathArea(polylinePath(v, closed));
}

}  // namespace dravix::host::geometry
