// ColLayerObj, ColDel, ColDelLayer and ColorToLayer: one rule applied to every matching object
// of model space. One frame, read from a table of the four rules. No error handling: the
// first failure ends the call, with the changes and write-backs made before it kept.
#include <array>
#include <optional>
#include <span>

#include "automation/conversions.h"
#include "drafting/drafting_commands.h"
#include "drafting/model_space_walk.h"
#include "frame/services/object_type_shorthand.h"

namespace dravix::drafting {
namespace {

using automation::Variant;
using frame::services::ShorthandCode;

// The codes these rules know beyond the base table, tried after it: the empty code is a line
// for all four, and "D" (capital only) a rotated dimension for ColorToLayer.
using frame::services::withBaseCodes;
constexpr auto kEmptyIsLine = withBaseCodes(std::array<ShorthandCode, 1>{{{u"", u"", u"Line"}}});
constexpr auto kWithDimensions = withBaseCodes(std::array<ShorthandCode, 2>{
    {{u"D", u"", u"RotatedDimension"}, {u"", u"", u"Line"}}});

enum class Test { Type, Layer, Colour };
enum class Action { SetColour, Delete, MoveToLayer };
// Which colour a layer that MLayer adds is given.
enum class NewLayerColour { None, Zero, Rule };

constexpr std::size_t kNoArg = static_cast<std::size_t>(-1);
constexpr std::int32_t kByLayer = 256;

struct ColourRule {
  std::size_t layerArg;   // position of LayerName, or kNoArg
  std::size_t objectArg;  // position of ObjectName
  std::span<const ShorthandCode> codes;
  bool zeroIsByLayer;     // Color 0 becomes 256, written back
  NewLayerColour newLayer;
  std::span<const Test> tests;  // in the order they are evaluated
  Action action;
};

constexpr std::array<Test, 2> kTypeLayer{Test::Type, Test::Layer};
constexpr std::array<Test, 2> kColourType{Test::Colour, Test::Type};
constexpr std::array<Test, 3> kColourTypeLayer{Test::Colour, Test::Type, Test::Layer};
constexpr std::array<Test, 2> kTypeColour{Test::Type, Test::Colour};

constexpr ColourRule kColLayerObj{1, 2, kEmptyIsLine, false, NewLayerColour::Zero, kTypeLayer,
                                  Action::SetColour};
constexpr ColourRule kColDel{kNoArg, 1, kEmptyIsLine, true, NewLayerColour::None, kColourType,
                             Action::Delete};
constexpr ColourRule kColDelLayer{1, 2, kEmptyIsLine, true, NewLayerColour::None, kColourTypeLayer,
                                  Action::Delete};
constexpr ColourRule kColorToLayer{1, 2, kWithDimensions, false, NewLayerColour::Rule, kTypeColour,
                                   Action::MoveToLayer};

constexpr std::size_t kColourArg = 0;

Variant apply(MethodContext& ctx, const ColourRule& rule) {
  if (auto name = frame::services::expandShorthand(ctx.text(rule.objectArg), rule.codes))
    ctx.write(rule.objectArg, *name);
  if (rule.zeroIsByLayer && ctx.longValue(kColourArg) == 0) ctx.write(kColourArg, std::int16_t{kByLayer});
  if (rule.newLayer != NewLayerColour::None)
    ensureLayer(ctx, ctx.text(rule.layerArg),
                rule.newLayer == NewLayerColour::Rule ? ctx.longValue(kColourArg) : 0);

  const std::u16string objectName = ctx.text(rule.objectArg);
  // A layer name that holds no text is compared as the text it reads as (a number's digits,
  // "" for nothing).
  const std::u16string layerName = rule.layerArg == kNoArg ? u"" : ctx.text(rule.layerArg);
  const double colour = ctx.number(kColourArg);
  for (const auto& obj : modelSpace(ctx)) {
    // Every test is made, also after one has failed.
    bool all = true;
    for (const Test test : rule.tests) {
      switch (test) {
        case Test::Type: all &= obj->ObjectName() == objectName; break;
        case Test::Layer: all &= layerByName(obj) == layerName; break;
        case Test::Colour: all &= automation::toDouble(getByName(obj, u"Color")) == colour; break;
      }
    }
    if (!all) continue;
    switch (rule.action) {
      case Action::SetColour: putByName(obj, u"Color", ctx.value(kColourArg)); break;
      case Action::Delete: obj->Delete(); break;
      case Action::MoveToLayer: putByName(obj, u"Layer", layerName); break;
    }
  }
  ctx.document()->Utility()->Prompt(onNewLine(u"Autocad Ready."));
  return {};
}

}  // namespace

Variant colLayerObj(MethodContext& ctx, CallArgs&) { return apply(ctx, kColLayerObj); }
Variant colDel(MethodContext& ctx, CallArgs&) { return apply(ctx, kColDel); }
Variant colDelLayer(MethodContext& ctx, CallArgs&) { return apply(ctx, kColDelLayer); }
Variant colorToLayer(MethodContext& ctx, CallArgs&) { return apply(ctx, kColorToLayer); }

}  // namespace dravix::drafting
