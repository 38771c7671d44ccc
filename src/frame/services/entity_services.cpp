// GetBRec, Del, GetC, IDLast and OMove: services on one drawing object named by its handle,
// or on the drawing's last entity.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "automation/conversions.h"
#include "automation/error.h"
#include "frame/services/service_groups.h"
#include "host/api/acad.h"

namespace dravix::frame::services {
namespace {

using automation::Error;
using automation::Variant;
using host::api::AcadEntity;
using host::api::AcadObject;
using host::api::Ref;
namespace api = host::api;
namespace err = automation::err;

using Fetch = Ref<AcadEntity> (*)(const Ref<AcadObject>&);

template <class Kind>
Ref<AcadEntity> fetchAs(const Ref<AcadObject>& obj) {
  return api::as<Kind>(obj);
}

// GetBRec's own codes: unlike the type shorthand, "PL" is the old-style 2-D polyline, the
// lightweight one is "PLW" and "D" a rotated dimension. Nothing is expanded or written back.
struct BoxCode {
  std::u16string_view upper;
  std::u16string_view lower;
  Fetch fetch;
};

constexpr std::array<BoxCode, 12> kBoxCodes{{
    {u"L", u"l", &fetchAs<api::AcadLine>},
    {u"C", u"c", &fetchAs<api::AcadCircle>},
    {u"A", u"a", &fetchAs<api::AcadArc>},
    {u"PL", u"pl", &fetchAs<api::AcadPolyline>},
    {u"PLW", u"plw", &fetchAs<api::AcadLWPolyline>},
    {u"2P", u"2p", &fetchAs<api::AcadPolyline>},
    {u"3P", u"3p", &fetchAs<api::Acad3DPolyline>},
    {u"T", u"t", &fetchAs<api::AcadText>},
    {u"E", u"e", &fetchAs<api::AcadEllipse>},
    {u"BR", u"br", &fetchAs<api::AcadBlockReference>},
    {u"H", u"h", &fetchAs<api::AcadHatch>},
    {u"D", u"d", &fetchAs<api::AcadDimRotated>},
}};

const BoxCode* boxCode(std::u16string_view code) {
  auto it = std::find_if(kBoxCodes.begin(), kBoxCodes.end(),
                         [&](const BoxCode& c) { return code == c.upper || code == c.lower; });
  return it == kBoxCodes.end() ? nullptr : &*it;
}

// The handle text of a variant argument: a text unchanged, a number in the user's format.
std::u16string handleText(const Variant& v) { return automation::toText(v); }

Variant getBRec(MethodContext& ctx, automation::CallArgs& args) {
  const BoxCode* code = boxCode(ctx.text(1));
  if (!code) return {};  // no code: no host access, the previous box stays
  const Ref<AcadEntity> entity = code->fetch(ctx.document()->HandleToObject(handleText(args[0])));
  InstanceFields& f = ctx.fields();
  f.maxPoint = Variant();
  f.minPoint = Variant();
  entity->GetBoundingBox(f.minPoint, f.maxPoint);
  return {};
}

Variant del(MethodContext& ctx, automation::CallArgs& args) {
  ctx.document()->HandleToObject(handleText(args[0]))->Delete();
  return {};
}

double coordinate(const Variant& point, std::size_t i) {
  const std::vector<double>* xyz = point.doubles();
  if (!xyz || xyz->size() <= i) throw Error::system(err::subscript);
  return (*xyz)[i];
}

Variant getC(MethodContext& ctx, automation::CallArgs&) {
  const auto pline = api::as<api::AcadLWPolyline>(ctx.document()->HandleToObject(ctx.text(0)));
  Variant lower, upper;
  pline->GetBoundingBox(lower, upper);
  return std::trunc(coordinate(upper, 0) - coordinate(lower, 0)) * 2;
}

constexpr std::u16string_view kLastSet = u"TEST_SSET7";

void deleteLastSet(MethodContext& ctx) { ctx.document()->SelectionSets()->Item(Variant(kLastSet))->Delete(); }

bool decimalDigitsOnly(std::u16string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

Variant idLast(MethodContext& ctx, automation::CallArgs&) {
  const auto set = ctx.document()->SelectionSets()->Add(std::u16string(kLastSet));
  set->Select(4, Variant(), Variant(), Variant(), Variant());  // 4: the last object
  set->Update();
  double result = 0;
  if (set->Count() > 0) {
    const std::u16string handle = set->Item(0)->Handle();
    if (!decimalDigitsOnly(handle)) {
      // The set goes on this path too: the host refuses a second set of that name, so one
      // left behind would make every later call in this drawing fail.
      endSilently([&] { deleteLastSet(ctx); });
      throw Error::system(err::typeMismatch);
    }
    result = automation::toDouble(Variant(handle), automation::NumberFormat{});
  }
  deleteLastSet(ctx);
  return result;
}

// Moves by (L, 0, zzz), or by (H, L, zzz) when Ver is True; every failing step is skipped.
Variant oMove(MethodContext& ctx, automation::CallArgs& args) {
  SkipOnFailure& steps = ctx.onError();
  Ref<AcadObject> obj;
  steps.step([&] { obj = ctx.document()->HandleToObject(ctx.text(0)); });
  const double l = automation::toDouble(args[1]);
  const bool vertical = args[2].boolean() && *args[2].boolean();
  const double h = automation::toDouble(args[3]);
  const double z = automation::toDouble(args[4]);
  const Variant from = Variant::point(0, 0, 0);
  const Variant to = vertical ? Variant::point(h, l, z) : Variant::point(l, 0, z);
  steps.step([&] { api::as<AcadEntity>(obj)->Move(from, to); });
  return {};
}

constexpr std::array<MethodEntry, 5> kMethods{{
    {"GetBRec", &getBRec},
    {"Del", &del},
    {"GetC", &getC},
    {"IDLast", &idLast},
    {"OMove", &oMove},
}};

}  // namespace

Contribution entityMethods() { return kMethods; }

}  // namespace dravix::frame::services
