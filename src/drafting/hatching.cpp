// Hatch, HatchAligned and Hatch_Layer: ANSI31 hatches on "Eng-Hatch", inside a rectangle
// drawn for the purpose, inside an existing boundary, and inside every lightweight polyline
// of a picked layer. Every step that fails is skipped; no error reaches the caller.
#include <array>

#include "drafting/drafting_commands.h"
#include "drafting/model_space_walk.h"

namespace dravix::drafting {
namespace {

using automation::Ref;
using automation::Variant;
using frame::held;
using frame::SkipOnFailure;
using host::api::AcadHatch;
using host::api::AcadObject;
using host::api::AcadPolyline;

constexpr std::u16string_view kPattern = u"ANSI31";
// The first assignment is spelled so; the layer ensured and assigned last is kHatchLayer.
constexpr std::u16string_view kFirstLayer = u"Eng-HATCH";
constexpr std::u16string_view kHatchLayer = u"Eng-Hatch";
constexpr std::int32_t kByLayer = 256;
constexpr double kRectangleScale = 25;
constexpr double kBoundaryScale = 1000;

// A hatch in model space with the pattern and no boundary yet.
Ref<AcadHatch> addHatch(const MethodContext& ctx) {
  return ctx.document()->ModelSpace()->AddHatch(0, std::u16string(kPattern), false, Variant());
}

// Outer loop element 0 is the object the drawing gives for `handle`; the loop stays Empty
// when it gives none, and the host refuses that loop.
void appendBoundary(const MethodContext& ctx, SkipOnFailure& onError, const Ref<AcadHatch>& hatch,
                    const std::u16string& handle) {
  std::vector<Variant> outerLoop(1);
  onError.step([&] {
    outerLoop[0] = Variant(host::api::dispatchOf(ctx.document()->HandleToObject(handle)));
  });
  onError.step([&] { held(hatch).AppendOuterLoop(Variant(outerLoop)); });
  onError.step([&] { held(hatch).Evaluate(); });
}

void regenerateAndZoom(const MethodContext& ctx, SkipOnFailure& onError) {
  onError.step([&] { ctx.document()->Regen(-1); });
  onError.step([&] { ctx.application()->ZoomExtents(); });
}

// The rectangle's corners, counterclockwise from the lower left, as signs of the half sizes.
struct Corner {
  int alongX;
  int alongY;
};
constexpr std::array<Corner, 4> kCorners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};

enum HatchArg : std::size_t { kL, kH, kX0, kY0 };

}  // namespace

Variant hatch(MethodContext& ctx, CallArgs&) {
  auto& onError = ctx.onError();
  Ref<AcadHatch> added;
  onError.step([&] { added = addHatch(ctx); });
  onError.step([&] { held(added).setPatternScale(kRectangleScale); });
  onError.step([&] { held(added).setLayer(std::u16string(kFirstLayer)); });
  onError.step([&] { held(added).setColor(kByLayer); });

  // Each value is a step of its own: a size or centre that is no number leaves its values 0.
  std::vector<double> vertices(12, 0.0);
  for (std::size_t i = 0; i < kCorners.size(); ++i) {
    onError.step([&] { vertices[3 * i] = ctx.number(kX0) + kCorners[i].alongX * (ctx.number(kL) / 2); });
    onError.step([&] { vertices[3 * i + 1] = ctx.number(kY0) + kCorners[i].alongY * (ctx.number(kH) / 2); });
  }

  Ref<AcadPolyline> rectangle;
  onError.step([&] { rectangle = ctx.document()->ModelSpace()->AddPolyline(Variant(vertices)); });
  onError.step([&] { held(rectangle).setClosed(true); });
  std::u16string rectangleHandle;
  onError.step([&] { rectangleHandle = held(rectangle).Handle(); });
  appendBoundary(ctx, onError, added, rectangleHandle);
  onError.step([&] { ensureLayer(ctx, kHatchLayer, 0); });
  onError.step([&] { held(added).setLayer(std::u16string(kHatchLayer)); });
  onError.step([&] { held(rectangle).Delete(); });
  regenerateAndZoom(ctx, onError);
  return {};
}

Variant hatchAligned(MethodContext& ctx, CallArgs&) {
  auto& onError = ctx.onError();
  Ref<AcadHatch> added;
  onError.step([&] { added = addHatch(ctx); });
  onError.step([&] { held(added).setPatternScale(kBoundaryScale); });
  onError.step([&] { ensureLayer(ctx, kHatchLayer, 8); });
  onError.step([&] { held(added).setLayer(std::u16string(kFirstLayer)); });
  onError.step([&] { held(added).setColor(kByLayer); });
  std::u16string boundary;
  onError.step([&] { boundary = ctx.text(0); });
  appendBoundary(ctx, onError, added, boundary);
  onError.step([&] { held(added).setLayer(std::u16string(kHatchLayer)); });
  regenerateAndZoom(ctx, onError);
  return {};
}

Variant hatchLayer(MethodContext& ctx, CallArgs&) {
  auto& onError = ctx.onError();
  Ref<AcadObject> picked;
  Variant pickPoint;
  onError.step([&] { ctx.document()->Utility()->GetEntity(picked, pickPoint, onNewLine(u"Select Layer")); });
  if (onError.failed()) {
    onError.clear();
    return {};
  }
  onError.step([&] { callByName(picked, u"Update"); });
  onError.step([&] { ctx.write(0, layerByName(picked)); });

  // A failing walk ends the walk alone; each object's steps are skipped one by one.
  onError.step([&] {
    for (const auto& obj : modelSpace(ctx)) {
      // Both tests are made; one that cannot be read lets the object through.
      const bool chosen = onError.test([&] {
        const bool lightweight = obj->ObjectName() == u"AcDbPolyline";
        const bool onLayer = layerByName(obj) == ctx.text(0);
        return lightweight && onLayer;
      });
      if (!chosen) continue;
      onError.step([&] {
        Variant handle = obj->Handle();
        ctx.call(u"HatchAligned", {automation::byRef(handle)});
      });
    }
  });
  onError.step([&] { ctx.document()->Regen(0); });
  onError.step([&] { ctx.document()->Utility()->Prompt(u"Autocad Ready."); });
  return {};
}

}  // namespace dravix::drafting
