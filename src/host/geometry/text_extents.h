// Extents of single-line and multi-line texts from the glyph metrics of their font.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "affine.h"
#include "box3.h"
#include "font_library.h"

namespace dravix::host::geometry {

// Justification of a single-line text as the drawing format numbers it.
enum class HAlign { Left = 0, Center = 1, Right = 2, Aligned = 3, Middle = 4, Fit = 5 };
enum class VAlign { Baseline = 0, Bottom = 1, Middle = 2, Top = 3 };

struct TextLine {
  std::u32string text;     // as shown (control codes already decoded)
  std::string fontFile;    // the style's font file
  double height = 1;
  double widthFactor = 1;
  double oblique = 0;      // radians
  double rotation = 0;     // radians, in the text's plane
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Baseline;
  Point3 insertion{};      // OCS; z is the elevation
  Point3 alignment{};      // OCS, used by every justification but left/baseline
  bool backward = false, upsideDown = false;
  Vec3 normal{0, 0, 1};
};

struct TextExtents {
  std::array<Point3, 4> corners{};  // WCS: lower left, lower right, upper right, upper left
  Box3 box;
  double length = 0;                // advance along the baseline, in drawing units
};

TextExtents textExtents(FontLibrary& fonts, const TextLine& text);

// Multi-line text: lines are broken at paragraph codes and, with a positive reference
// width, at blanks; line pitch is 5/3 of the height times the spacing factor.
struct TextBlock {
  std::u32string text;  // plain text, lines separated by '\n'
  std::string fontFile;
  double height = 1;
  double widthFactor = 1;
  double referenceWidth = 0;
  int attachment = 1;   // 1..9: top/middle/bottom by left/centre/right
  double rotation = 0;  // radians, in the text's plane
  double lineSpacing = 1;
  Point3 insertion{};   // WCS
  Vec3 normal{0, 0, 1};
};

TextExtents textExtents(FontLibrary& fonts, const TextBlock& text);

// The shown text of a single-line text value: %%d, %%p, %%c, %%%, %%nnn and \U+XXXX are
// decoded; the underline and overline toggles show nothing.
std::u32string decodeTextValue(std::string_view utf8);
// The plain text of a multi-line text value: formatting codes dropped, \P as '\n',
// stacked fractions as their longer half.
std::u32string plainMText(std::string_view utf8);
std::u32string fromUtf8(std::string_view utf8);

}  // namespace dravix::host::geometry
