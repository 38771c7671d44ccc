#include "automation/conversions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "automation/dispatch.h"
#include "automation/error.h"
#include "platform/regional_settings.h"

namespace dravix::automation {

NumberFormat userNumberFormat() {
  auto rs = platform::regionalSettings();
  return {rs.decimal, rs.thousands};
}

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u00A0'; }

[[noreturn]] void raise(int number) { throw Error::system(number); }

// Scanning the text copies it into the C form ("-123.45e6") that from_chars reads.
struct Scanned {
  std::string ascii;
  int decimalExponent = 0;  // rough power of ten, to tell overflow from underflow
};

std::optional<Scanned> scan(std::u16string_view text, const NumberFormat& fmt) {
  std::size_t i = 0, n = text.size();
  while (i < n && isBlank(text[i])) ++i;
  while (n > i && isBlank(text[n - 1])) --n;

  Scanned out;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-') out.ascii += '-';
    ++i;
  }
  const bool groups = fmt.thousands != fmt.decimal;
  int whole = 0, leadingFractionZeros = 0, digits = 0;
  bool significant = false;
  for (; i < n; ++i) {
    if (isDigit(text[i])) {
      out.ascii += static_cast<char>(text[i]);
      ++digits;
      if (text[i] != u'0') significant = true;
      if (significant) ++whole;
    } else if (groups && text[i] == fmt.thousands && digits > 0 && i + 1 < n && isDigit(text[i + 1])) {
      continue;
    } else {
      break;
    }
  }
  if (i < n && text[i] == fmt.decimal) {
    out.ascii += '.';
    for (++i; i < n && isDigit(text[i]); ++i) {
      out.ascii += static_cast<char>(text[i]);
      ++digits;
      if (text[i] != u'0') significant = true;
      if (!significant) ++leadingFractionZeros;
    }
  }
  if (digits == 0) return std::nullopt;
  long exponent = 0;
  if (i < n && (text[i] == u'E' || text[i] == u'e' || text[i] == u'D' || text[i] == u'd')) {
    out.ascii += 'e';
    ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
      out.ascii += static_cast<char>(text[i]);
      if (text[i] == u'-') exponent = -1;
      ++i;
    }
    const bool negative = exponent < 0;
    exponent = 0;
    std::size_t start = i;
    for (; i < n && isDigit(text[i]); ++i) {
      out.ascii += static_cast<char>(text[i]);
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - u'0');
    }
    if (i == start) return std::nullopt;
    if (negative) exponent = -exponent;
  }
  if (i != n) return std::nullopt;
  out.decimalExponent = static_cast<int>(exponent) + (whole > 0 ? whole - 1 : -leadingFractionZeros - 1);
  return out;
}

std::u16string ascii16(std::string_view s) { return std::u16string(s.begin(), s.end()); }

}  // namespace

std::optional<double> parseNumber(std::u16string_view text, const NumberFormat& fmt) {
  auto scanned = scan(text, fmt);
  if (!scanned) return std::nullopt;
  const std::string& s = scanned->ascii;
  double value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec == std::errc::result_out_of_range) {
    if (scanned->decimalExponent > 0) raise(err::overflow);
    return s.front() == '-' ? -0.0 : 0.0;
  }
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::u16string numberToText(double value, const NumberFormat& fmt) {
  if (std::isnan(value)) return u"-1.#IND";
  if (std::isinf(value)) return value > 0 ? u"1.#INF" : u"-1.#INF";
  if (value == 0) return u"0";  // also -0
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  std::u16string out;
  for (const char* p = buf; p != end; ++p) {
    if (*p == '.') out += fmt.decimal;
    else if (*p == 'e') out += u'E';
    else out += static_cast<char16_t>(*p);
  }
  return out;
}

std::u16string numberToText(double value) { return numberToText(value, userNumberFormat()); }

double roundToEven(double value) noexcept {
  double down = std::floor(value);
  double rest = value - down;
  if (rest > 0.5) return down + 1;
  if (rest < 0.5) return down;
  return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

std::int16_t checkedInteger16(double value) {
  double r = roundToEven(value);
  if (!(r >= -32768.0 && r <= 32767.0)) raise(err::overflow);
  return static_cast<std::int16_t>(r);
}

std::int32_t checkedLong(double value) {
  double r = roundToEven(value);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) raise(err::overflow);
  return static_cast<std::int32_t>(r);
}

namespace {
double numberOf(const Variant& v, const NumberFormat* fmt) {
  switch (v.kind()) {
    case VariantKind::Empty: return 0;
    case VariantKind::Boolean: return *v.boolean() ? -1 : 0;
    case VariantKind::Integer: return *v.integer();
    case VariantKind::Long: return *v.longValue();
    case VariantKind::Double: return *v.doubleValue();
    case VariantKind::String: {
      auto n = parseNumber(*v.string(), fmt ? *fmt : userNumberFormat());
      if (!n) raise(err::typeMismatch);
      return *n;
    }
    case VariantKind::Null: raise(err::invalidNull);
    default: raise(err::typeMismatch);
  }
}

std::u16string textOf(const Variant& v, const NumberFormat* fmt) {
  switch (v.kind()) {
    case VariantKind::Empty: return {};
    case VariantKind::Boolean: return *v.boolean() ? u"True" : u"False";
    case VariantKind::Integer: return ascii16(std::to_string(*v.integer()));
    case VariantKind::Long: return ascii16(std::to_string(*v.longValue()));
    case VariantKind::Double: return numberToText(*v.doubleValue(), fmt ? *fmt : userNumberFormat());
    case VariantKind::String: return *v.string();
    case VariantKind::Null: raise(err::invalidNull);
    default: raise(err::typeMismatch);
  }
}

bool equalsAsciiNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}
}  // namespace

double toDouble(const Variant& v, const NumberFormat& fmt) { return numberOf(v, &fmt); }
double toDouble(const Variant& v) { return numberOf(v, nullptr); }

std::int16_t toInteger16(const Variant& v) {
  if (auto i = v.integer()) return *i;
  return checkedInteger16(toDouble(v));
}

std::int32_t toLong(const Variant& v) {
  if (auto l = v.longValue()) return *l;
  return checkedLong(toDouble(v));
}

bool toBoolean(const Variant& v) {
  if (auto b = v.boolean()) return *b;
  if (auto s = v.string()) {
    if (equalsAsciiNoCase(*s, u"True")) return true;
    if (equalsAsciiNoCase(*s, u"False")) return false;
  }
  return toDouble(v) != 0;
}

std::u16string toText(const Variant& v, const NumberFormat& fmt) { return textOf(v, &fmt); }
std::u16string toText(const Variant& v) { return textOf(v, nullptr); }

Variant coerce(const Variant& v, VarType type) {
  switch (type) {
    case VarType::Variant: return v;
    case VarType::Boolean: return toBoolean(v);
    case VarType::Integer: return toInteger16(v);
    case VarType::Long: return toLong(v);
    case VarType::Double: return toDouble(v);
    case VarType::String: return toText(v);
    case VarType::Object:
      if (v.object()) return v;
      raise(err::typeMismatch);
  }
  raise(err::typeMismatch);
}

Variant zeroOf(VarType type) {
  switch (type) {
    case VarType::Variant: return {};
    case VarType::Boolean: return false;
    case VarType::Integer: return std::int16_t{0};
    case VarType::Long: return std::int32_t{0};
    case VarType::Double: return 0.0;
    case VarType::String: return std::u16string();
    case VarType::Object: return Ref<Dispatch>();
  }
  return {};
}

Variant coerceResult(const Variant& v, ResultType type) {
  switch (type) {
    case ResultType::None: return {};
    case ResultType::Variant: return v;
    case ResultType::Integer: return coerce(v, VarType::Integer);
    case ResultType::Long: return coerce(v, VarType::Long);
    case ResultType::Double: return coerce(v, VarType::Double);
    case ResultType::String: return coerce(v, VarType::String);
    case ResultType::Boolean: return coerce(v, VarType::Boolean);
    case ResultType::Object: return coerce(v, VarType::Object);
  }
  return v;
}

std::partial_ordering compare(const Variant& a, const Variant& b) {
  if (a.isNull() || b.isNull()) return std::partial_ordering::unordered;
  enum Class { Empty, Number, Text };
  auto classOf = [](const Variant& v) {
    if (v.isEmpty()) return Empty;
    if (v.isNumber()) return Number;
    if (v.string()) return Text;
    raise(err::typeMismatch);
  };
  Class ca = classOf(a), cb = classOf(b);
  if (ca == Empty && cb == Empty) return std::partial_ordering::equivalent;
  if (ca == Text || cb == Text) {
    if (ca == Number) return std::partial_ordering::less;
    if (cb == Number) return std::partial_ordering::greater;
    std::u16string_view ta = ca == Text ? std::u16string_view(*a.string()) : std::u16string_view();
    std::u16string_view tb = cb == Text ? std::u16string_view(*b.string()) : std::u16string_view();
    return ta <=> tb;
  }
  return toDouble(a) <=> toDouble(b);
}

}  // namespace dravix::automation
