// DimAL and Mo2Lr: a linear dimension drawn between two points, either through the object
// model or typed into the host's command line, and an object filed on a layer by a handle
// that travels as a number.
#include <array>
#include <cmath>
#include <optional>

#include "automation/conversions.h"
#include "drafting/drafting_commands.h"
#include "drafting/model_space_walk.h"
#include "frame/failure_models.h"
#include "frame/services/object_type_shorthand.h"

namespace dravix::drafting {
namespace {

namespace api = host::api;
using automation::Error;
using automation::Ref;
using frame::services::ShorthandCode;

constexpr std::u16string_view kDimensionLayer = u"Eng-dimension";
constexpr double kDefaultDistance = 2000;
constexpr std::int32_t kLayerColour = 8;
constexpr std::int32_t kByLayer = 256;
constexpr std::int32_t kBestFit = 3;
constexpr char16_t kReturn = u'\r';

// DimAL's parameters, in interface order.
enum Param : std::size_t { kX1, kY1, kX2, kY2, kDimStyle, kAcadw, kDist };

// The base type codes and then "D", which names the aligned dimension.
constexpr auto kMo2LrShorthand =
    frame::services::withBaseCodes(std::array<ShorthandCode, 1>{{{u"D", u"d", u"DimAligned"}}});

// The host's command line reads a decimal point whatever the user's regional settings say,
// and takes a comma for the break between a point's coordinates: a number typed there in a
// decimal-comma locale would split into two coordinates.
constexpr automation::NumberFormat kCommandLine{};

// The newest entity of the drawing by the handle IDLast gives as a number.
std::u16string lastHandleText(MethodContext& ctx) {
  return automation::numberToText(automation::toDouble(ctx.call(u"IDLast")));
}

// The command-line way: "_DIMLINEAR", both points, the direction and the dimension line's
// location, each answer ended by a single carriage return.
void typeLinearDimension(MethodContext& ctx, double dist) {
  frame::SkipOnFailure& steps = ctx.onError();
  const Variant& x1 = ctx.value(kX1);
  const Variant& y1 = ctx.value(kY1);
  std::u16string direction = u"V";
  std::optional<double> locationX;
  std::optional<double> locationY;
  // Points less than a unit apart in X (or Y) are measured along the other axis; when both
  // hold, the second test wins.
  if (steps.test([&] { return std::trunc(ctx.number(kX1) - ctx.number(kX2)) == 0; })) {
    direction = u"V";
    steps.step([&] { locationX = ctx.number(kX1) - dist; });
    locationY = 0;
  }
  if (steps.test([&] { return std::trunc(ctx.number(kY1) - ctx.number(kY2)) == 0; })) {
    direction = u"H";
    steps.step([&] { locationY = ctx.number(kY1) - dist; });
    locationX = 0;
  }
  // A number goes in as the command line reads it; a text goes in with its characters unchanged.
  auto typed = [](const Variant& v) { return automation::toText(v, kCommandLine); };
  auto location = [](const std::optional<double>& v) {
    return v ? automation::numberToText(*v, kCommandLine) : std::u16string();
  };
  std::u16string command;
  steps.step([&] {
    command = std::u16string(u"_DIMLINEAR") + kReturn + typed(x1) + u"," + typed(y1) + kReturn +
              typed(ctx.value(kX2)) + u"," + typed(ctx.value(kY2)) + kReturn + direction + kReturn +
              location(locationX) + u"," + location(locationY) + kReturn;
  });
  steps.step([&] { ctx.document()->SendCommand(command); });
  steps.step([&] {
    ctx.call(u"Mo2Lr", {automation::toDouble(ctx.call(u"IDLast")), std::u16string(kDimensionLayer),
                        std::u16string(u"D")});
  });
  const std::u16string style = ctx.text(kDimStyle);
  if (!style.empty())
    steps.step([&] {
      byHandle<api::AcadDimRotated>(ctx, lastHandleText(ctx))->setStyleName(style);
    });
}

// The object-model way: an aligned dimension with its text at the midpoint, both extension
// lines suppressed, on the dimension layer.
void addAlignedDimension(MethodContext& ctx) {
  frame::SkipOnFailure& steps = ctx.onError();
  std::array<double, 3> first{};
  std::array<double, 3> second{};
  std::array<double, 3> middle{};
  steps.step([&] { first[0] = ctx.number(kX1); });
  steps.step([&] { first[1] = ctx.number(kY1); });
  steps.step([&] { second[0] = ctx.number(kX2); });
  steps.step([&] { second[1] = ctx.number(kY2); });
  steps.step([&] {
    middle[0] = automation::toDouble(ctx.call(u"Avr", {ctx.value(kX1), ctx.value(kX2)}));
  });
  steps.step([&] {
    middle[1] = automation::toDouble(ctx.call(u"Avr", {ctx.value(kY1), ctx.value(kY2)}));
  });
  auto point = [](const std::array<double, 3>& p) { return Variant::point(p[0], p[1], p[2]); };
  Ref<api::AcadDimAligned> dim;
  steps.step([&] {
    dim = ctx.document()->ModelSpace()->AddDimAligned(point(first), point(second), point(middle));
  });
  steps.step([&] { frame::held(dim).setFit(kBestFit); });
  steps.step([&] { frame::held(dim).setExtLine1Suppress(true); });
  steps.step([&] { frame::held(dim).setExtLine2Suppress(true); });
  const std::u16string style = ctx.text(kDimStyle);
  if (!style.empty()) steps.step([&] { frame::held(dim).setStyleName(style); });
  steps.step([&] {
    ctx.call(u"MLayer", {std::u16string(kDimensionLayer), static_cast<std::int32_t>(kLayerColour)});
  });
  steps.step([&] { frame::held(dim).setLayer(std::u16string(kDimensionLayer)); });
}

}  // namespace

Variant dimAL(MethodContext& ctx, CallArgs&) {
  frame::SkipOnFailure& steps = ctx.onError();
  double dist = 0;
  steps.step([&] {
    dist = ctx.number(kDist);
    if (dist == 0) dist = kDefaultDistance;
    ctx.write(kDist, dist);
  });
  if (steps.test([&] { return ctx.flag(kAcadw); }))
    typeLinearDimension(ctx, dist);
  else
    addAlignedDimension(ctx);
  return {};
}

Variant mo2Lr(MethodContext& ctx, CallArgs&) {
  enum : std::size_t { kHandle, kLayerName, kObjectName };
  frame::endSilently([&] {
    std::u16string filter = ctx.text(kObjectName);
    if (auto full = frame::services::expandShorthand(filter, kMo2LrShorthand)) {
      filter = *full;
      ctx.write(kObjectName, filter);
    }
    const auto obj = ctx.document()->HandleToObject(automation::numberToText(ctx.number(kHandle)));
    const std::u16string kind = obj->ObjectName();
    if (!filter.empty() && filter != kind && kind != u"AcDbRotatedDimension") return;
    putByName(obj, u"Layer", Variant(ctx.text(kLayerName)));
    putByName(obj, u"Color", Variant(kByLayer));
  });
  return {};
}

}  // namespace dravix::drafting
