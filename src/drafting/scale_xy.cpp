// ScaleXY and Sc: model space scaled about the origin by separate X and Y factors, the
// polylines in place and the lines, texts and aligned dimensions by replacements; and one
// entity scaled uniformly by the host.
#include <array>
#include <string_view>
#include <vector>

#include "automation/conversions.h"
#include "drafting/drafting_commands.h"
#include "drafting/model_space_walk.h"
#include "drafting/points.h"
#include "frame/failure_models.h"

namespace dravix::drafting {
namespace {

namespace api = host::api;
using automation::Ref;
using frame::held;
using frame::SkipOnFailure;
using frame::stepDone;

struct Factors {
  double x = 1;
  double y = 1;
};

// Every vertex's y, then its x, multiplied; z and everything else of the polyline untouched.
template <class Kind>
void scaleVertices(MethodContext& ctx, const Ref<Kind>& polyline, std::size_t stride, Factors f) {
  SkipOnFailure& steps = ctx.onError();
  Variant coords;
  steps.step([&] { coords = polyline->Coordinates(); });
  steps.step([&] {
    const auto* values = coords.doubles();
    if (!values) throw automation::Error::system(automation::err::typeMismatch);
    std::vector<double> scaled = *values;
    for (std::size_t i = 1; i < scaled.size(); i += stride) scaled[i] *= f.y;
    for (std::size_t i = 0; i < scaled.size(); i += stride) scaled[i] *= f.x;
    coords = Variant(std::move(scaled));
  });
  steps.step([&] { polyline->setCoordinates(coords); });
  steps.step([&] { polyline->Update(); });
}

template <class Kind, std::size_t Stride>
void scalePolyline(MethodContext& ctx, const Ref<api::AcadObject>& obj, Factors f) {
  scaleVertices(ctx, api::as<Kind>(obj), Stride, f);
}

// A point's x and y scaled, its z dropped to 0.
Variant scaledPoint(const Variant& p, Factors f) {
  return Variant::point(coordinate(p, 0) * f.x, coordinate(p, 1) * f.y, 0);
}

void replaceLine(MethodContext& ctx, const Ref<api::AcadObject>& obj, Factors f) {
  SkipOnFailure& steps = ctx.onError();
  const auto old = api::as<api::AcadLine>(obj);
  Variant start = Variant::point(0, 0, 0);
  Variant end = Variant::point(0, 0, 0);
  std::int32_t colour = 0;
  std::u16string layer;
  steps.step([&] { start = scaledPoint(old->StartPoint(), f); });
  steps.step([&] { end = scaledPoint(old->EndPoint(), f); });
  steps.step([&] { colour = old->Color(); });
  steps.step([&] { layer = old->Layer(); });
  Ref<api::AcadLine> line;
  // The old line goes only once its replacement exists.
  if (!stepDone(steps, [&] { line = ctx.document()->ModelSpace()->AddLine(start, end); })) return;
  steps.step([&] { held(line).setLayer(layer); });
  steps.step([&] { held(line).setColor(colour); });
  steps.step([&] { old->Delete(); });
}

void replaceText(MethodContext& ctx, const Ref<api::AcadObject>& obj, Factors f) {
  SkipOnFailure& steps = ctx.onError();
  const auto old = api::as<api::AcadText>(obj);
  Variant insertion = Variant::point(0, 0, 0);
  double rotation = 0;
  std::int32_t colour = 0;
  std::u16string layer;
  Variant handle = std::u16string();
  std::u16string style;
  steps.step([&] { insertion = scaledPoint(old->InsertionPoint(), f); });
  steps.step([&] { rotation = old->Rotation(); });
  steps.step([&] { colour = old->Color(); });
  steps.step([&] { layer = old->Layer(); });
  steps.step([&] { handle = old->Handle(); });
  steps.step([&] { style = old->StyleName(); });
  Ref<api::AcadText> text;
  // The height follows the X factor alone.
  if (!stepDone(steps, [&] {
        text = ctx.document()->ModelSpace()->AddText(old->TextString(), insertion,
                                                     old->Height() * f.x);
      }))
    return;
  steps.step([&] { held(text).setLayer(layer); });
  steps.step([&] { held(text).setColor(colour); });
  steps.step([&] { held(text).setRotation(rotation); });
  steps.step([&] { held(text).setStyleName(style); });
  steps.step([&] { ctx.call(u"Del", {automation::byRef(handle)}); });
}

void replaceAlignedDimension(MethodContext& ctx, const Ref<api::AcadObject>& obj, Factors f) {
  SkipOnFailure& steps = ctx.onError();
  const auto old = api::as<api::AcadDimAligned>(obj);
  Variant handle = std::u16string();
  Variant first = Variant::point(0, 0, 0);
  Variant second = Variant::point(0, 0, 0);
  steps.step([&] { handle = old->Handle(); });
  steps.step([&] { first = scaledPoint(old->ExtLine1Point(), f); });
  steps.step([&] { second = scaledPoint(old->ExtLine2Point(), f); });
  // The text sits midway between the new extension-line points, by the class's own midpoint.
  auto midpoint = [&](std::size_t i) {
    Variant a = coordinate(first, i);
    Variant b = coordinate(second, i);
    return automation::toDouble(ctx.call(u"Avr", {automation::byRef(a), automation::byRef(b)}));
  };
  double mx = 0;
  double my = 0;
  steps.step([&] { mx = midpoint(0); });
  steps.step([&] { my = midpoint(1); });
  std::u16string style;
  std::u16string layer;
  steps.step([&] { style = old->StyleName(); });
  steps.step([&] { layer = old->Layer(); });
  Ref<api::AcadDimAligned> dim;
  if (!stepDone(steps, [&] {
        dim = ctx.document()->ModelSpace()->AddDimAligned(first, second, Variant::point(mx, my, 0));
      }))
    return;
  steps.step([&] { held(dim).setStyleName(style); });
  steps.step([&] { held(dim).setLayer(layer); });
  steps.step([&] { ctx.call(u"Del", {automation::byRef(handle)}); });
}

struct Scaling {
  std::u16string_view objectName;
  void (*scale)(MethodContext&, const Ref<api::AcadObject>&, Factors);
};

// Tried in this order; the first name that matches decides.
constexpr std::array<Scaling, 5> kScalings{{
    {u"AcDb2dPolyline", &scalePolyline<api::AcadPolyline, 3>},
    {u"AcDbPolyline", &scalePolyline<api::AcadLWPolyline, 2>},
    {u"AcDbLine", &replaceLine},
    {u"AcDbText", &replaceText},
    {u"AcDbAlignedDimension", &replaceAlignedDimension},
}};

}  // namespace

Variant scaleXY(MethodContext& ctx, CallArgs&) {
  enum : std::size_t { kScaleY, kScaleX };
  SkipOnFailure& steps = ctx.onError();
  // A cancelled prompt leaves the caller's value, and 0 (an omitted factor too) means 1.
  steps.step([&] {
    ctx.write(kScaleX, ctx.document()->Utility()->GetReal(onNewLine(u"Enter Scale X Factor <1>=")));
  });
  steps.step([&] {
    ctx.write(kScaleY, ctx.document()->Utility()->GetReal(onNewLine(u"Enter Scale Y Factor <1>=")));
  });
  if (ctx.number(kScaleX) == 0) ctx.write(kScaleX, 1.0);
  if (ctx.number(kScaleY) == 0) ctx.write(kScaleY, 1.0);
  const Factors f{ctx.number(kScaleX), ctx.number(kScaleY)};

  steps.step([&] {
    for (const auto& obj : modelSpace(ctx)) {
      steps.step([&] {
        const std::u16string name = obj->ObjectName();
        for (const Scaling& row : kScalings) {
          if (row.objectName != name) continue;
          row.scale(ctx, ctx.document()->HandleToObject(obj->Handle()), f);
          break;
        }
      });
    }
  });
  steps.step([&] { ctx.application()->ZoomExtents(); });
  steps.step([&] { ctx.document()->Utility()->Prompt(onNewLine(u"Autocad Ready.")); });
  return {};
}

Variant sc(MethodContext& ctx, CallArgs& args) {
  const Variant base = Variant::point(ctx.number(2), ctx.number(3), 0);
  const auto entity = api::as<api::AcadEntity>(
      ctx.document()->HandleToObject(automation::toText(args[0])));
  entity->ScaleEntity(base, ctx.number(1));
  return {};
}

}  // namespace dravix::drafting
