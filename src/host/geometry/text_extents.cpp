#include "text_extents.h"

#include <cmath>

namespace dravix::host::geometry {

std::u32string fromUtf8(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (n < 0 || i + n >= s.size() + (n == 0 ? 1 : 0)) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    char32_t cp = n == 0 ? c : (c & (0x3F >> n));
    bool ok = true;
    for (int k = 1; k <= n; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + k]);
      ok = ok && (d >> 6) == 2;
      cp = (cp << 6) | (d & 0x3F);
    }
    out.push_back(ok ? cp : U'\uFFFD');
    i += ok ? n + 1 : 1;
  }
  return out;
}

namespace {

int hexValue(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

// "\U+XXXX" at `i`: the character, and the length of the escape.
bool unicodeEscape(const std::u32string& s, size_t i, char32_t& cp) {
  if (i + 7 > s.size() || s[i] != '\\' || (s[i + 1] != 'U' && s[i + 1] != 'u') || s[i + 2] != '+')
    return false;
  cp = 0;
  for (size_t k = 3; k < 7; ++k) {
    int h = hexValue(s[i + k]);
    if (h < 0) return false;
    cp = cp * 16 + static_cast<char32_t>(h);
  }
  return true;
}

// The special-character codes "%%x" of texts.
constexpr struct {
  char32_t code;
  char32_t shown;  // 0: a toggle that shows nothing
} kPercentCodes[] = {{'d', U'\u00B0'}, {'p', U'\u00B1'}, {'c', U'\u2300'}, {'%', U'%'},
                     {'u', 0},         {'o', 0},         {'k', 0}};

}  // namespace

std::u32string decodeTextValue(std::string_view utf8) {
  std::u32string s = fromUtf8(utf8), out;
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t cp;
    if (unicodeEscape(s, i, cp)) {
      out.push_back(cp);
      i += 6;
      continue;
    }
    if (s[i] == '%' && i + 2 < s.size() && s[i + 1] == '%') {
      char32_t c = s[i + 2];
      char32_t lc = (c >= 'A' && c <= 'Z') ? c + 32 : c;
      bool done = false;
      for (const auto& pc : kPercentCodes)
        if (pc.code == lc) {
          if (pc.shown) out.push_back(pc.shown);
          i += 2;
          done = true;
          break;
        }
      if (done) continue;
      if (c >= '0' && c <= '9') {
        size_t k = i + 2;
        char32_t v = 0;
        for (; k < s.size() && k < i + 5 && s[k] >= '0' && s[k] <= '9'; ++k) v = v * 10 + (s[k] - '0');
        out.push_back(v);
        i = k - 1;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

std::u32string plainMText(std::string_view utf8) {
  std::u32string s = fromUtf8(utf8), out;
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c == '{' || c == '}') continue;
    if (c != '\\' || i + 1 >= s.size()) {
      out.push_back(c);
      continue;
    }
    char32_t cp;
    if (unicodeEscape(s, i, cp)) {
      out.push_back(cp);
      i += 6;
      continue;
    }
    char32_t k = s[++i];
    switch (k) {
      case 'P': case 'N': case 'X': out.push_back('\n'); break;
      case '~': out.push_back(' '); break;
      case '\\': case '{': case '}': out.push_back(k); break;
      case 'L': case 'l': case 'O': case 'o': case 'K': case 'k': break;
      case 'S': {
        // Stacked text up to ';': its halves stand on top of each other.
        size_t end = s.find(';', i + 1);
        if (end == std::u32string::npos) end = s.size();
        std::u32string body = s.substr(i + 1, end - i - 1);
        size_t cut = body.find_first_of(U"^/#");
        std::u32string a = body.substr(0, cut), b = cut == std::u32string::npos ? U"" : body.substr(cut + 1);
        out += a.size() >= b.size() ? a : b;
        i = end;
        break;
      }
      default: {
        // A value code (\A1; \H2.5x; \fArial|b0; ...) runs to its ';'.
        size_t end = s.find(';', i);
        i = end == std::u32string::npos ? s.size() : end;
      }
    }
  }
  return decodeTextValue([&] {
    std::string u8;
    for (char32_t c : out) {
      if (c < 0x80) u8.push_back(static_cast<char>(c));
      else if (c < 0x800) { u8.push_back(static_cast<char>(0xC0 | (c >> 6))); u8.push_back(static_cast<char>(0x80 | (c & 0x3F))); }
      else if (c < 0x10000) { u8.push_back(static_cast<char>(0xE0 | (c >> 12))); u8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F))); u8.push_back(static_cast<char>(0x80 | (c & 0x3F))); }
      else { u8.push_back(static_cast<char>(0xF0 | (c >> 18))); u8.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F))); u8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F))); u8.push_back(static_cast<char>(0x80 | (c & 0x3F))); }
    }
    return u8;
  }());
}

namespace {

// The local cell of a run: x over the advance and the ink, y from the baseline (or the
// lowest ink) to the cap height (or the highest ink), in units of the height.
struct Cell {
  double left, right, bottom, top, advance;
};
Cell cellOf(const RunMetrics& m) {
  return {std::min(0.0, m.inkLeft), std::max(m.advance, m.inkRight), std::min(0.0, m.inkBottom),
          std::max(1.0, m.inkTop), m.advance};
}

TextExtents finish(const std::array<Point3, 4>& local, const Affine3& toWcs, double length) {
  TextExtents e;
  e.length = length;
  for (int i = 0; i < 4; ++i) {
    e.corners[i] = toWcs.apply(local[i]);
    e.box.extend(e.corners[i]);
  }
  return e;
}

}  // namespace

TextExtents textExtents(FontLibrary& fonts, const TextLine& t) {
  Cell c = cellOf(fonts.measure(t.fontFile, t.text));
  double h = t.height, wf = t.widthFactor, rotation = t.rotation;
  Point3 ref = t.insertion;
  bool twoPoint = t.halign == HAlign::Aligned || t.halign == HAlign::Fit;
  bool leftBase = t.halign == HAlign::Left && t.valign == VAlign::Baseline;
  if (!leftBase && !twoPoint) ref = t.alignment;
  if (twoPoint) {
    // The text fills the baseline between its two points: aligned scales it whole, fit
    // only its width.
    Vec3 d = t.alignment - t.insertion;
    double span = std::hypot(d.x, d.y);
    double natural = c.advance * h * wf;
    if (span > 0) rotation = std::atan2(d.y, d.x);
    if (span > 0 && natural > 0) {
      if (t.halign == HAlign::Aligned) h *= span / natural;
      else wf *= span / natural;
    }
  }
  double sx = h * wf, sy = h;
  double dx = 0, dy = 0;
  switch (t.halign) {
    case HAlign::Center: case HAlign::Middle: dx = -c.advance * sx / 2; break;
    case HAlign::Right: dx = -c.advance * sx; break;
    default: break;
  }
  if (t.halign == HAlign::Middle) {
    dy = -(c.bottom + c.top) * sy / 2;
  } else if (!twoPoint) {
    switch (t.valign) {
      case VAlign::Bottom: dy = -c.bottom * sy; break;
      case VAlign::Middle: dy = -sy / 2; break;
      case VAlign::Top: dy = -sy; break;
      default: break;
    }
  }
  double shear = std::tan(t.oblique);
  std::array<Point3, 4> local;
  const double xs[4] = {c.left, c.right, c.right, c.left}, ys[4] = {c.bottom, c.bottom, c.top, c.top};
  for (int i = 0; i < 4; ++i) {
    double y = ys[i] * sy;
    double x = xs[i] * sx + y * shear + dx;
    y += dy;
    if (t.backward) x = -x;
    if (t.upsideDown) y = -y;
    local[i] = {x, y, 0};
  }
  Affine3 place = ocsToWcs(t.normal) * Affine3::translation(ref) * Affine3::rotationZ(rotation);
  return finish(local, place, c.advance * sx);
}

TextExtents textExtents(FontLibrary& fonts, const TextBlock& t) {
  // Break into lines: paragraphs first, then words past the reference width.
  std::vector<std::u32string> lines;
  std::u32string para;
  auto width = [&](std::u32string_view s) { return fonts.measure(t.fontFile, s).advance * t.height * t.widthFactor; };
  auto flush = [&](std::u32string p) {
    if (t.referenceWidth <= 0) {
      lines.push_back(std::move(p));
      return;
    }
    std::u32string line;
    size_t i = 0;
    while (i <= p.size()) {
      size_t j = p.find(U' ', i);
      if (j == std::u32string::npos) j = p.size();
      std::u32string word = p.substr(i, j - i);
      std::u32string trial = line.empty() ? word : line + U' ' + word;
      if (!line.empty() && width(trial) > t.referenceWidth) {
        lines.push_back(line);
        line = word;
      } else {
        line = trial;
      }
      i = j + 1;
    }
    lines.push_back(line);
  };
  for (char32_t ch : t.text) {
    if (ch == '\n') { flush(para); para.clear(); }
    else para.push_back(ch);
  }
  flush(para);

  double w = 0, inkBottom = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    auto m = fonts.measure(t.fontFile, lines[i]);
    w = std::max(w, std::max(m.advance, m.inkRight) * t.height * t.widthFactor);
    if (i + 1 == lines.size()) inkBottom = std::min(0.0, m.inkBottom) * t.height;
  }
  double pitch = t.height * 5.0 / 3.0 * t.lineSpacing;
  double total = t.height + pitch * static_cast<double>(lines.size() - 1) - inkBottom;
  int a = std::clamp(t.attachment, 1, 9) - 1;
  double x0 = (a % 3 == 0) ? 0 : (a % 3 == 1) ? -w / 2 : -w;
  double y1 = (a / 3 == 0) ? 0 : (a / 3 == 1) ? total / 2 : total;  // top of the block
  std::array<Point3, 4> local{Point3{x0, y1 - total, 0}, Point3{x0 + w, y1 - total, 0},
                              Point3{x0 + w, y1, 0}, Point3{x0, y1, 0}};
  Affine3 ocs = ocsToWcs(t.normal);
  Affine3 place = Affine3::translation(t.insertion) * ocs * Affine3::rotationZ(t.rotation);
  return finish(local, place, w);
}

}  // namespace dravix::host::geometry
