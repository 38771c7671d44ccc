// TextBar: the reinforcement-bar label ('4T12-3-200-Link') with, on request, a leader drawn
// from an anchor point. One short layout code picks the leader, the side and the turn.
#include <array>
#include <cmath>

#include "frame/services/numeric.h"
#include "text/model_space_walk.h"
#include "text/text_commands.h"

namespace dravix::text {
namespace {

using automation::toDouble;
using automation::toText;

enum Arg : std::size_t { kXT, kYT, kD, kBM, kSP, kN, kTyp, kAD };

// The bar type's full word by its first letter; other letters leave the type as typed.
struct TypeWord {
  char16_t letter;
  std::u16string_view word;
};
constexpr std::array<TypeWord, 3> kTypeWords{{{u'H', u"Horizontal"}, {u'V', u"Vertical"},
                                              {u'L', u"Link"}}};

// The side the arm and the label go to, by the layout code's last character.
struct Side {
  double labelOffset;
  double arm;
  double direction;
};
constexpr Side kRight{400, 2500, 1};
constexpr Side kLeft{-2490, -2500, -1};

// The barbs leave the tip at 75 degrees to the arm, 150 long; the notch lies 100 from the tip.
constexpr double kBarbAngle = 1.3089969389957474;
constexpr double kBarb = 150;
constexpr double kNotch = 100;
constexpr double kLabelLift = 10;
constexpr double kLabelHeight = 62.5;
constexpr std::int32_t kWhite = 7, kMagenta = 6, kRed = 1;

// One leader line, relative to the anchor.
struct Segment {
  double x0, y0, x1, y1;
  std::int32_t colour;
};
using Leader = std::array<Segment, 6>;

// Vertical leader: the tip is the anchor, the notch above it; stem up, arm to the side.
Leader verticalLeader(const Side& side, double stem) {
  const double c = kBarb * std::cos(kBarbAngle), s = kBarb * std::sin(kBarbAngle);
  return {{{0, 0, c, s, kWhite},
           {0, 0, -c, s, kWhite},
           {0, kNotch, c, s, kWhite},
           {0, kNotch, -c, s, kWhite},
           {0, 0, 0, stem, kMagenta},
           {0, stem, side.arm, stem, kMagenta}}};
}

// Horizontal arrow: the tip is the anchor, the notch towards the arm; the stem has no length
// but is drawn all the same.
Leader horizontalArrow(const Side& side, double stem) {
  const double c = kBarb * std::cos(kBarbAngle), s = kBarb * std::sin(kBarbAngle);
  const double d = side.direction;
  return {{{0, 0, d * s, c, kWhite},
           {0, 0, d * s, -c, kWhite},
           {d * kNotch, 0, d * s, c, kWhite},
           {d * kNotch, 0, d * s, -c, kWhite},
           {0, 0, 0, stem, kMagenta},
           {0, stem, side.arm, stem, kMagenta}}};
}

// The leader kinds by the layout code's first character.
struct LeaderKind {
  char16_t letter;
  double stem;
  Leader (*lines)(const Side&, double stem);
};
constexpr std::array<LeaderKind, 2> kLeaders{{{u'Y', 1000, &verticalLeader},
                                              {u'N', 0, &horizontalArrow}}};

bool isLetter(std::u16string_view code, std::size_t i, char16_t upper) {
  return i < code.size() && (code[i] == upper || code[i] == upper + (u'a' - u'A'));
}

// A value in a concatenation: Null joins as nothing.
std::u16string joined(const Variant& v) { return v.isNull() ? std::u16string() : toText(v); }

}  // namespace

Variant textBar(MethodContext& ctx, CallArgs&) {
  const std::u16string typ = joined(ctx.value(kTyp));
  for (const auto& row : kTypeWords) {
    if (isLetter(typ, 0, row.letter)) {
      ctx.write(kTyp, std::u16string(row.word));
      break;
    }
  }

  const std::u16string code = ctx.text(kAD);
  const std::size_t first = 0, last = code.empty() ? 0 : code.size() - 1;
  const Side& side = isLetter(code, last, u'R') ? kRight : kLeft;

  double labelOffset = side.labelOffset;
  double stem = 0;
  for (const auto& kind : kLeaders) {
    if (!isLetter(code, first, kind.letter)) continue;
    stem = kind.stem;
    const double xt = toDouble(ctx.value(kXT)), yt = ctx.number(kYT);
    for (const Segment& line : kind.lines(side, stem)) {
      const auto added = ctx.document()->ModelSpace()->AddLine(
          Variant::point(xt + line.x0, yt + line.y0, 0), Variant::point(xt + line.x1, yt + line.y1, 0));
      added->setColor(line.colour);
    }
    break;
  }

  const std::u16string label = joined(ctx.value(kN)) + u"T" + joined(ctx.value(kD)) + u"-" +
                               joined(ctx.value(kBM)) + u"-" + joined(ctx.value(kSP)) + u"-" +
                               joined(ctx.value(kTyp));
  // A label on top keeps the leader but stands over the anchor.
  if (isLetter(code, last, u'T')) labelOffset = stem = 0;

  const double xt = toDouble(ctx.value(kXT)), yt = ctx.number(kYT);
  const auto added = ctx.document()->ModelSpace()->AddText(
      label, Variant::point(xt + labelOffset, yt + stem + kLabelLift, 0), kLabelHeight);
  added->setColor(kRed);
  if (isLetter(code, first, u'V')) added->setRotation(90 * frame::services::kRadiansPerDegree);
  return {};
}

}  // namespace dravix::text
