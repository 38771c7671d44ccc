// Text: adds one single-line text to model space, with the colour rule for section and scale
// titles.
#include <array>

#include "frame/services/numeric.h"
#include "text/model_space_walk.h"
#include "text/text_commands.h"

namespace dravix::text {
namespace {

using automation::toDouble;
using frame::services::kRadiansPerDegree;

// Argument positions, in interface order.
enum Arg : std::size_t { kTextString, kX, kY, kRO, kH, kLayerName, kHidden, kColor, kHndltext };

constexpr std::int32_t kRed = 1;

// Titles get their own colour by their opening word, exactly as typed; the first row that
// matches wins.
struct PrefixColour {
  std::u16string_view prefix;
  std::int32_t colour;
};
constexpr std::array<PrefixColour, 2> kPrefixColours{{{u"Section", 3}, {u"Scale", 7}}};

}  // namespace

Variant text(MethodContext& ctx, CallArgs&) {
  if (const std::u16string source = ctx.text(kHndltext); !source.empty())
    ctx.write(kTextString, textByHandle(ctx, source)->TextString());
  const std::u16string content = ctx.text(kTextString);

  const Variant insertion =
      Variant::point(toDouble(ctx.value(kX)), toDouble(ctx.value(kY)), 0);
  const auto added = ctx.document()->ModelSpace()->AddText(content, insertion, ctx.number(kH));

  // The caller's variable holds radians from here on, even when a later step fails.
  const double radians = ctx.number(kRO) * kRadiansPerDegree;
  ctx.write(kRO, radians);
  added->setColor(kRed);
  added->setRotation(radians);
  for (const auto& rule : kPrefixColours) {
    if (content.starts_with(rule.prefix)) {
      added->setColor(rule.colour);
      break;
    }
  }

  const std::u16string layer = ctx.text(kLayerName);
  Variant layerArg = layer;
  Variant noColour = std::int32_t{0};
  ctx.call(u"MLayer", {automation::byRef(layerArg), automation::byRef(noColour)});
  if (!layer.empty()) added->setLayer(layer);
  if (ctx.flag(kHidden)) added->setVisible(false);
  if (const std::int32_t colour = ctx.longValue(kColor); colour != 0) added->setColor(colour);
  return {};
}

}  // namespace dravix::text
