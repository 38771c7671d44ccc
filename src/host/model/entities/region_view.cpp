#include "region_view.h"

#include <cmath>
#include <sstream>

#include "host/api/host_errors.h"

namespace dravix::host::model::entities {

std::string decipherSat(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (char ch : line) {
    auto c = static_cast<unsigned char>(ch);
    out += c == ' ' ? ' ' : static_cast<char>(159 - c);
  }
  return out;
}

std::vector<std::string> RegionView::satLines() const {
  const dxf::Record& r = record();
  FieldReader f(r);
  std::vector<std::string> lines;
  for (std::size_t i = 0, end = f.ownEnd(); i < end; ++i) {
    int c = r.code(i);
    if (c == 1) lines.push_back(r.text(i));
    else if (c == 3 && !lines.empty()) lines.back() += r.text(i);
  }
  // Plain SAT starts with its version number; the cipher turns digits into letters.
  bool plain = !lines.empty() && !lines[0].empty() && std::isdigit(static_cast<unsigned char>(lines[0][0]));
  if (!plain)
    for (auto& l : lines) l = decipherSat(l);
  return lines;
}

namespace {

// The numbers of a SAT record, pointers ($n) and flags left out.
std::vector<double> numbersOf(const std::string& record) {
  std::vector<double> out;
  std::istringstream in(record);
  std::string tok;
  in >> tok;  // the record's type
  while (in >> tok) {
    if (tok == "#") break;
    if (tok[0] == '$') continue;
    char* end = nullptr;
    double v = std::strtod(tok.c_str(), &end);
    if (end && *end == 0) out.push_back(v);
  }
  return out;
}

}  // namespace

std::vector<Point3> RegionView::points() const {
  std::vector<Point3> out;
  std::string all;
  for (const auto& l : satLines()) all += l + ' ';
  std::istringstream records(all);
  std::string rec;
  while (std::getline(records, rec, '#')) {
    std::istringstream in(rec);
    std::string type;
    in >> type;
    std::vector<double> n = numbersOf(rec + " #");
    if (type == "point" && n.size() >= 3) {
      out.push_back({n[n.size() - 3], n[n.size() - 2], n[n.size() - 1]});
    } else if (type == "ellipse-curve" && n.size() >= 10) {
      // Centre, normal and major axis are the last ten numbers with the ratio.
      std::size_t k = n.size() - 10;
      Point3 c{n[k], n[k + 1], n[k + 2]};
      Vec3 nrm = geometry::normalized({n[k + 3], n[k + 4], n[k + 5]});
      Vec3 major{n[k + 6], n[k + 7], n[k + 8]};
      double ratio = n[k + 9];
      Vec3 minor = geometry::cross(nrm, major) * ratio;
      // The full curve's box: c +- sqrt(u_k^2 + v_k^2) on each axis.
      Vec3 half{std::hypot(major.x, minor.x), std::hypot(major.y, minor.y), std::hypot(major.z, minor.z)};
      out.push_back(c - half);
      out.push_back(c + half);
    }
  }
  return out;
}

void RegionView::checkTransform(const dxf::Record&, const geometry::Similarity&) {
  throw api::hostError(api::HostFailure::NotSupported, u"transforming a body stored as ACIS data");
}

}  // namespace dravix::host::model::entities
