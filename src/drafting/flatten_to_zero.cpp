// Alignement: brings model space down to elevation zero. Each known kind is flattened one of
// three ways (its points' z zeroed, its elevation zeroed, or moved down by its height), chosen
// from one table by object name.
#include <array>
#include <string_view>

#include "drafting/drafting_commands.h"
#include "drafting/model_space_walk.h"
#include "drafting/points.h"

namespace dravix::drafting {
namespace {

namespace api = host::api;
using automation::Ref;

// Moves the entity straight down by `height` through the class's move service, which
// swallows its own failures.
void moveDown(MethodContext& ctx, const std::u16string& handle, double height) {
  ctx.call(u"OMove", {Variant(handle), 0.0, false, 0.0, -height});
}

// The insertion point's z set to 0, x and y kept as read; a point already at 0 is not written.
template <class Kind>
void zeroInsertion(MethodContext& ctx, const std::u16string& handle) {
  const auto entity = byHandle<Kind>(ctx, handle);
  const Variant p = entity->InsertionPoint();
  if (coordinate(p, 2) != 0) entity->setInsertionPoint(Variant::point(coordinate(p, 0), coordinate(p, 1), 0));
}

// Start and end point judged and written on their own, each write followed by an update.
void zeroLine(MethodContext& ctx, const std::u16string& handle) {
  const auto line = byHandle<api::AcadLine>(ctx, handle);
  const Variant start = line->StartPoint();
  if (coordinate(start, 2) != 0) {
    line->setStartPoint(Variant::point(coordinate(start, 0), coordinate(start, 1), 0));
    line->Update();
  }
  const Variant end = line->EndPoint();
  if (coordinate(end, 2) != 0) {
    line->setEndPoint(Variant::point(coordinate(end, 0), coordinate(end, 1), 0));
    line->Update();
  }
}

template <class Kind>
void dropByCentre(MethodContext& ctx, const std::u16string& handle) {
  const double z = coordinate(byHandle<Kind>(ctx, handle)->Center(), 2);
  if (z != 0) moveDown(ctx, handle, z);
}

void dropByInsertion(MethodContext& ctx, const std::u16string& handle) {
  const double z = coordinate(byHandle<api::AcadBlockReference>(ctx, handle)->InsertionPoint(), 2);
  if (z != 0) moveDown(ctx, handle, z);
}

// A region is judged by the top of its box alone.
void dropByBoxTop(MethodContext& ctx, const std::u16string& handle) {
  Variant lower;
  Variant upper;
  byHandle<api::AcadRegion>(ctx, handle)->GetBoundingBox(lower, upper);
  const double z = coordinate(upper, 2);
  if (z != 0) moveDown(ctx, handle, z);
}

// Written even when already 0, so a refused write stops the command.
template <class Kind>
void zeroElevation(MethodContext& ctx, const std::u16string& handle) {
  byHandle<Kind>(ctx, handle)->setElevation(0);
}

struct Flattening {
  std::u16string_view objectName;
  void (*flatten)(MethodContext&, const std::u16string& handle);
};

// Tried in this order; the first name that matches decides.
constexpr std::array<Flattening, 11> kFlattenings{{
    {u"AcDbText", &zeroInsertion<api::AcadText>},
    {u"AcDbLine", &zeroLine},
    {u"AcDbCircle", &dropByCentre<api::AcadCircle>},
    {u"AcDbArc", &dropByCentre<api::AcadArc>},
    {u"AcDbEllipse", &dropByCentre<api::AcadEllipse>},
    {u"AcDbFcf", &zeroInsertion<api::AcadTolerance>},
    {u"AcDbPolyline", &zeroElevation<api::AcadLWPolyline>},
    {u"AcDb2dPolyline", &zeroElevation<api::AcadPolyline>},
    {u"AcDbHatch", &zeroElevation<api::AcadHatch>},
    {u"AcDbBlockReference", &dropByInsertion},
    {u"AcDbRegion", &dropByBoxTop},
}};

}  // namespace

Variant alignement(MethodContext& ctx, CallArgs&) {
  for (const auto& obj : modelSpace(ctx)) {
    const std::u16string name = obj->ObjectName();
    for (const Flattening& row : kFlattenings) {
      if (row.objectName != name) continue;
      row.flatten(ctx, obj->Handle());
      break;
    }
  }
  return {};
}

}  // namespace dravix::drafting
