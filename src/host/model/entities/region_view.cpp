#include "region_view.h"

#include <cmath>
#include <sstream>

#include "host/api/host_errors.h"
#include "host/dxf/number_text.h"

namespace dravix::host::model::entities {

namespace {

// Plain SAT starts with its version number; the cipher turns digits into letters.
bool enciphered(const std::string& first) {
  return !first.empty() && !std::isdigit(static_cast<unsigned char>(first[0]));
}

// The SAT lines as stored: group 1 starts a line, group 3 continues it.
struct StoredLine {
  std::size_t group;  // index of its group 1
  std::size_t parts;  // groups it spans
  std::string text;
};

std::vector<StoredLine> storedLines(const dxf::Record& r) {
  FieldReader f(r);
  std::vector<StoredLine> lines;
  for (std::size_t i = 0, end = f.ownEnd(); i < end; ++i) {
    int c = r.code(i);
    if (c == 1) {
      lines.push_back({i, 1, r.text(i)});
    } else if (c == 3 && !lines.empty()) {
      lines.back().text += r.text(i);
      ++lines.back().parts;
    }
  }
  return lines;
}

// The geometry records whose first three numbers are a position.
constexpr std::string_view kPositioned[] = {"point", "straight-curve", "ellipse-curve", "plane-surface",
                                            "cone-surface", "sphere-surface", "torus-surface"};

bool positioned(std::string_view type) {
  for (auto t : kPositioned)
    if (t == type) return true;
  return false;
}

std::vector<std::string> tokens(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

bool isNumber(const std::string& t, double& v) {
  char* end = nullptr;
  v = std::strtod(t.c_str(), &end);
  return !t.empty() && end && *end == 0;
}

// Where a record's position starts: after its type, its pointers and, from version 7 on,
// the one integer that follows the first pointer.
std::size_t positionAt(const std::vector<std::string>& t, int version) {
  std::size_t i = 1;
  if (i < t.size() && t[i][0] == '$') ++i;
  if (version >= 700 && i < t.size() && t[i][0] != '$') ++i;
  while (i < t.size() && t[i][0] == '$') ++i;
  return i;
}

int versionOf(const std::vector<std::string>& lines) {
  if (lines.empty()) return 0;
  return std::atoi(lines[0].c_str());
}

}  // namespace

std::string decipherSat(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    auto c = static_cast<unsigned char>(line[i]);
    if (c == ' ') {
      out += ' ';
    } else {
      out += static_cast<char>(159 - c);
      // "A" enciphers to a caret with a blank after it.
      if (c == '^' && i + 1 < line.size() && line[i + 1] == ' ') ++i;
    }
  }
  return out;
}

std::string encipherSat(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (char ch : line) {
    auto c = static_cast<unsigned char>(ch);
    if (c == ' ') out += ' ';
    else if (c == 'A') out += "^ ";
    else out += static_cast<char>(159 - c);
  }
  return out;
}

std::vector<std::string> RegionView::satLines() const {
  std::vector<std::string> lines;
  for (auto& l : storedLines(record())) lines.push_back(std::move(l.text));
  if (!lines.empty() && enciphered(lines[0]))
    for (auto& l : lines) l = decipherSat(l);
  return lines;
}

std::vector<Point3> RegionView::points() const {
  std::vector<Point3> out;
  std::vector<std::string> lines = satLines();
  int version = versionOf(lines);
  for (const auto& line : lines) {
    std::vector<std::string> t = tokens(line);
    if (t.empty()) continue;
    std::vector<double> n;
    for (std::size_t i = positionAt(t, version); i < t.size(); ++i) {
      double v;
      if (!isNumber(t[i], v)) break;
      n.push_back(v);
    }
    if (t[0] == "point" && n.size() >= 3) {
      out.push_back({n[0], n[1], n[2]});
    } else if (t[0] == "ellipse-curve" && n.size() >= 10) {
      Point3 c{n[0], n[1], n[2]};
      Vec3 nrm = geometry::normalized({n[3], n[4], n[5]});
      Vec3 major{n[6], n[7], n[8]};
      Vec3 minor = geometry::cross(nrm, major) * n[9];
      // The whole curve's box: c +- sqrt(u_k^2 + v_k^2) on each axis.
      Vec3 half{std::hypot(major.x, minor.x), std::hypot(major.y, minor.y), std::hypot(major.z, minor.z)};
      out.push_back(c - half);
      out.push_back(c + half);
    }
  }
  return out;
}

void RegionView::checkTransform(const dxf::Record& r, const geometry::Similarity& s) {
  if (!s.isTranslation())
    throw api::hostError(api::HostFailure::NotSupported, u"turning or scaling a body stored as ACIS data");
  if (storedLines(r).empty())
    throw api::hostError(api::HostFailure::NotSupported, u"a body whose ACIS data this host cannot read");
}

void RegionView::transform(const geometry::Similarity& s) {
  checkTransform(record(), s);
  dxf::Record& r = record();
  std::vector<StoredLine> stored = storedLines(r);
  bool cipher = enciphered(stored[0].text);
  int version = std::atoi((cipher ? decipherSat(stored[0].text) : stored[0].text).c_str());
  // From the last line back, so the indexes of the lines before stay valid.
  for (std::size_t k = stored.size(); k-- > 0;) {
    std::string line = cipher ? decipherSat(stored[k].text) : stored[k].text;
    std::vector<std::string> t = tokens(line);
    if (t.empty() || !positioned(t[0])) continue;
    std::size_t at = positionAt(t, version);
    double xyz[3];
    if (at + 3 > t.size() || !isNumber(t[at], xyz[0]) || !isNumber(t[at + 1], xyz[1]) || !isNumber(t[at + 2], xyz[2]))
      continue;
    Point3 p = s.apply({xyz[0], xyz[1], xyz[2]});
    t[at] = dxf::formatReal(p.x);
    t[at + 1] = dxf::formatReal(p.y);
    t[at + 2] = dxf::formatReal(p.z);
    std::string rebuilt;
    for (const auto& tok : t) rebuilt += (rebuilt.empty() ? "" : " ") + tok;
    if (stored[k].parts > 1) r.erase(stored[k].group + 1, stored[k].parts - 1);
    r.set(stored[k].group, cipher ? encipherSat(rebuilt) : rebuilt);
  }
}

}  // namespace dravix::host::model::entities
