// MAX, MIN, Avr, Dis, DisF, R, RUP, RDN, Bt, ArcSin and ArcCos: arithmetic on variants that
// touches neither the host nor the drawing. Inner services go through the class's own
// interface, so their failures surface at the call site as an outside caller would see them.
#include "frame/services/numeric.h"

#include <array>
#include <cmath>
#include <compare>

#include "automation/conversions.h"
#include "frame/services/service_groups.h"

namespace dravix::frame::services {
namespace {

using automation::Argument;
using automation::Error;
using automation::Variant;
namespace err = automation::err;

// One floating-point step, tested at once as the interface's arithmetic is: an infinite
// result from finite operands is an overflow, and a division by zero is its own error.
double checked(double result) {
  if (std::isinf(result)) throw Error::system(err::overflow);
  return result;
}
double checkedDivide(double a, double b) {
  if (b == 0) throw Error::system(err::divisionByZero);
  return checked(a / b);
}

// N1 > N2 by the variant comparison rules (texts after numbers, binary text order).
bool greater(const Variant& a, const Variant& b) {
  return automation::compare(a, b) == std::partial_ordering::greater;
}

Variant max(MethodContext&, automation::CallArgs& args) {
  return automation::toDouble(greater(args[0], args[1]) ? args[0] : args[1]);
}

Variant min(MethodContext&, automation::CallArgs& args) {
  return automation::toDouble(greater(args[0], args[1]) ? args[1] : args[0]);
}

double callNumber(MethodContext& ctx, std::u16string_view method, std::vector<Argument> args) {
  return automation::toDouble(ctx.call(method, std::move(args)));
}

Variant avr(MethodContext& ctx, automation::CallArgs& args) {
  const double hi = callNumber(ctx, u"MAX", {args[0], args[1]});
  const double lo = callNumber(ctx, u"MIN", {args[0], args[1]});
  const double half = checkedDivide(checked(hi - lo), 2);
  return checked(half + callNumber(ctx, u"MIN", {args[0], args[1]}));
}

double square(double v) { return checked(v * v); }

Variant dis(MethodContext& ctx, automation::CallArgs&) {
  const double a = ctx.number(0);
  const double b = ctx.number(1);
  return std::sqrt(checked(square(a) + square(b)));
}

Variant disF(MethodContext& ctx, automation::CallArgs&) {
  const double w = ctx.number(0);
  const double d = ctx.number(1);
  const double diff = checked(square(w) - square(d));
  if (diff < 0) throw Error::system(err::invalidCall);
  return std::sqrt(diff);
}

// Step 1 of R, RUP and RDN: the number rounded to whole and written back at once, so it
// stays with the caller even when the remainder step fails.
double roundAndWriteBack(MethodContext& ctx) {
  const double n = automation::roundToEven(ctx.number(0));
  ctx.write(0, n);
  return n;
}

Variant rup(MethodContext& ctx, automation::CallArgs& args) {
  const double n = roundAndWriteBack(ctx);
  const double divisor = automation::toDouble(args[1]);
  if (wholeRemainder(n, divisor) != 0) return (std::trunc(n / divisor) + 1) * divisor;
  return n;
}

Variant rdn(MethodContext& ctx, automation::CallArgs& args) {
  const double n = roundAndWriteBack(ctx);
  const double divisor = automation::toDouble(args[1]);
  if (wholeRemainder(n, divisor) != 0) return std::trunc(n / divisor) * divisor;
  return n;
}

Variant r(MethodContext& ctx, automation::CallArgs& args) {
  const double n = roundAndWriteBack(ctx);
  const double divisor = automation::toDouble(args[1]);
  const double half = divisor / 2;
  const double rest = wholeRemainder(n, divisor);
  // The caller's N goes on by reference: RUP and RDN write it back once more.
  Variant cell = n;
  const double result = callNumber(ctx, rest >= half ? u"RUP" : u"RDN",
                                   {automation::byRef(cell), args[1]});
  ctx.write(0, cell);
  return result;
}

Variant bt(MethodContext& ctx, automation::CallArgs& args) {
  // The bounds are ordered as variants first, so two texts order as texts.
  const double low = callNumber(ctx, u"MIN", {args[1], args[2]});
  const double high = callNumber(ctx, u"MAX", {args[1], args[2]});
  const double nc = ctx.number(0);
  return static_cast<std::int16_t>(low <= nc && nc <= high ? 1 : 0);
}

bool inUnitRange(MethodContext& ctx, double v) {
  const Variant one = static_cast<std::int16_t>(1);
  const Variant minusOne = static_cast<std::int16_t>(-1);
  return automation::toDouble(ctx.call(u"Bt", {v, minusOne, one})) == 1;
}

Variant arcSin(MethodContext& ctx, automation::CallArgs& args) {
  const double s = automation::toDouble(args[0]);
  if (!inUnitRange(ctx, s)) return 0.0;
  const double t = checked(1 - checked(s * s));
  const double root = std::sqrt(t);
  const double q = checkedDivide(s, root);
  return checkedDivide(std::atan(q), kRadiansPerDegree);
}

Variant arcCos(MethodContext& ctx, automation::CallArgs& args) {
  const double c = automation::toDouble(args[0]);
  if (!inUnitRange(ctx, c)) return 0.0;
  const double root = std::sqrt(checked(1 - checked(c * c)));
  const double angle = checked(std::atan(checkedDivide(-c, root)) + checked(2 * std::atan(1.0)));
  return checkedDivide(angle, kRadiansPerDegree);
}

constexpr std::array<MethodEntry, 11> kMethods{{
    {"MAX", &max},
    {"MIN", &min},
    {"Avr", &avr},
    {"Dis", &dis},
    {"DisF", &disF},
    {"R", &r},
    {"RUP", &rup},
    {"RDN", &rdn},
    {"Bt", &bt},
    {"ArcSin", &arcSin},
    {"ArcCos", &arcCos},
}};

}  // namespace

double wholeRemainder(double dividend, double divisor) {
  const std::int32_t a = automation::checkedLong(dividend);
  const std::int32_t b = automation::checkedLong(divisor);
  if (b == 0) throw Error::system(err::divisionByZero);
  // INT32_MIN by -1 leaves 0; computed wide so it does not trap.
  return static_cast<double>(static_cast<std::int64_t>(a) % b);
}

Contribution numericMethods() { return kMethods; }

}  // namespace dravix::frame::services
