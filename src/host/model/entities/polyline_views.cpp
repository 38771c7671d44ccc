#include "polyline_views.h"

#include "host/dxf/number_text.h"

namespace dravix::host::model::entities {

namespace {

// Group codes of a lightweight polyline's vertex data.
bool vertexCode(int c) { return c == 10 || c == 20 || c == 40 || c == 41 || c == 42 || c == 91; }

void setFlag(Fields f, int bit, bool on, std::string_view subclass) {
  auto flags = f.integer(70);
  f.setInteger(70, on ? (flags | bit) : (flags & ~bit), subclass);
}

}  // namespace

std::vector<geometry::PolyVertex> LwPolylineView::vertices() const {
  FieldReader f(record());
  const dxf::Record& r = record();
  double z = elevation(), cw = constantWidth();
  std::vector<geometry::PolyVertex> out;
  for (std::size_t i = 0, end = f.ownEnd(); i < end; ++i) {
    int c = r.code(i);
    if (c == 10) {
      out.push_back({{r.real(i), 0, z}, 0, 0, 0});
    } else if (!out.empty()) {
      if (c == 20) out.back().p.y = r.real(i);
      else if (c == 40) out.back().startWidth = r.real(i);
      else if (c == 41) out.back().endWidth = r.real(i);
      else if (c == 42) out.back().bulge = r.real(i);
    }
  }
  if (cw != 0)
    for (auto& v : out)
      if (v.startWidth == 0 && v.endWidth == 0) v.startWidth = v.endWidth = cw;
  return out;
}

std::vector<double> LwPolylineView::coordinates() const {
  std::vector<double> xy;
  for (const auto& v : vertices()) {
    xy.push_back(v.p.x);
    xy.push_back(v.p.y);
  }
  return xy;
}

void LwPolylineView::setCoordinates(const std::vector<double>& xy) {
  if (xy.size() % 2 != 0 || xy.size() < 4) refuseValue(u"a polyline needs pairs of coordinates for two vertices or more");
  Fields f = fields();
  dxf::Record& r = record();
  std::size_t n = xy.size() / 2;
  // Vertex k's x and y where they stand, and the end of its data.
  std::vector<std::size_t> xs;
  for (std::size_t i = 0, end = f.ownEnd(); i < end; ++i)
    if (r.code(i) == 10) xs.push_back(i);
  if (xs.size() > n) {
    // Drop the surplus vertices with their data, from the first one dropped onward.
    std::size_t from = xs[n], to = from;
    for (std::size_t end = f.ownEnd(); to < end && vertexCode(r.code(to)); ++to) {
    }
    r.erase(from, to - from);
    xs.resize(n);
  }
  for (std::size_t k = 0; k < xs.size(); ++k) {
    f.setRealAt(xs[k], xy[2 * k]);
    std::size_t y = f.find(20, xs[k]);
    if (y != dxf::npos) f.setRealAt(y, xy[2 * k + 1]);
  }
  if (xs.size() < n) {
    // New vertices go after the last one's data (or where the first one would stand).
    std::size_t at;
    if (xs.empty()) {
      std::size_t ext = f.find(210);
      at = ext != dxf::npos ? ext : f.insertionIndex("AcDbPolyline");
    } else {
      at = xs.back() + 1;
      for (std::size_t end = f.ownEnd(); at < end && vertexCode(r.code(at)) && r.code(at) != 10; ++at) {
      }
    }
    for (std::size_t k = xs.size(); k < n; ++k) {
      r.insertReal(at++, 10, xy[2 * k]);
      r.insertReal(at++, 20, xy[2 * k + 1]);
    }
  }
  f.setInteger(90, static_cast<std::int64_t>(n), "AcDbPolyline");
}

void LwPolylineView::setClosed(bool c) { setFlag(fields(), 1, c, "AcDbPolyline"); }

std::vector<RecordId> PolylineView::vertexRecords() const {
  std::vector<RecordId> out;
  for (RecordId v : d_->followers(id_)) {
    const dxf::Record& r = d_->record(v);
    if (r.type() != "VERTEX") continue;
    auto flags = FieldReader(r).integer(70);
    if ((flags & 16) || ((flags & 128) && !(flags & 64))) continue;  // frame point, face record
    out.push_back(v);
  }
  return out;
}

std::vector<geometry::PolyVertex> PolylineView::vertices() const {
  FieldReader head(record());
  bool flat = !is3d();
  double z = elevation();
  double w0 = head.real(40), w1 = head.real(41);
  std::vector<geometry::PolyVertex> out;
  for (RecordId v : vertexRecords()) {
    FieldReader f(d_->record(v));
    geometry::PolyVertex pv{f.point(10), 0, 0, 0};
    if (flat) {
      pv.p.z = z;
      pv.bulge = f.real(42);
      pv.startWidth = f.real(40, w0);
      pv.endWidth = f.real(41, w1);
    }
    out.push_back(pv);
  }
  return out;
}

std::vector<Point3> PolylineView::usedVertices() const {
  std::vector<Point3> positions, out;
  std::vector<std::int64_t> used;
  for (RecordId v : d_->followers(id_)) {
    FieldReader f(d_->record(v));
    if (d_->record(v).type() != "VERTEX") continue;
    auto flags = f.integer(70);
    if ((flags & 128) && (flags & 64)) positions.push_back(f.point(10));
    else if (flags & 128)
      for (int code : {71, 72, 73, 74})
        if (auto k = std::abs(f.integer(code))) used.push_back(k);
  }
  for (auto k : used)
    if (k <= static_cast<std::int64_t>(positions.size())) out.push_back(positions[static_cast<std::size_t>(k - 1)]);
  return out;
}

std::vector<double> PolylineView::coordinates() const {
  std::vector<double> xyz;
  for (RecordId v : vertexRecords()) {
    Point3 p = FieldReader(d_->record(v)).point(10);
    xyz.insert(xyz.end(), {p.x, p.y, p.z});
  }
  return xyz;
}

void PolylineView::setCoordinates(const std::vector<double>& xyz) {
  if (xyz.size() % 3 != 0 || xyz.size() < 6) refuseValue(u"a polyline needs triples of coordinates for two vertices or more");
  std::size_t n = xyz.size() / 3;
  std::vector<RecordId> vs = vertexRecords();
  for (std::size_t k = n; k < vs.size(); ++k) d_->deleteEntity(vs[k]);
  for (std::size_t k = 0; k < std::min(n, vs.size()); ++k)
    Fields(d_->record(vs[k])).setPoint(10, {xyz[3 * k], xyz[3 * k + 1], xyz[3 * k + 2]});
  if (vs.size() >= n) return;
  // New vertices go before the SEQEND, which is made again after them.
  std::string layer = fields().text(8, "0");
  for (RecordId f : d_->followers(id_))
    if (d_->record(f).type() == "SEQEND") d_->deleteEntity(f);
  bool solid = is3d();
  for (std::size_t k = vs.size(); k < n; ++k) {
    std::vector<NewGroup> g{{100, "AcDbEntity"}, {8, layer}, {100, "AcDbVertex"},
                            {100, solid ? "AcDb3dPolylineVertex" : "AcDb2dVertex"},
                            {10, dxf::formatReal(xyz[3 * k])}, {20, dxf::formatReal(xyz[3 * k + 1])},
                            {30, dxf::formatReal(xyz[3 * k + 2])}, {70, solid ? "32" : "0"}};
    d_->addFollower(id_, "VERTEX", g);
  }
  d_->addFollower(id_, "SEQEND", {{100, "AcDbEntity"}, {8, layer}});
}

void PolylineView::setElevation(double z) {
  Fields f = fields();
  Point3 p = f.point(10);
  p.z = z;
  f.setPoint(10, p, is3d() ? "AcDb3dPolyline" : "AcDb2dPolyline");
}

void PolylineView::setClosed(bool c) { setFlag(fields(), 1, c, is3d() ? "AcDb3dPolyline" : "AcDb2dPolyline"); }

}  // namespace dravix::host::model::entities
