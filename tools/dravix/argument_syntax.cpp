#include "argument_syntax.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace dravix::tool {

const char* const argumentSyntaxHelp =
    "numbers (12, -3.5, 1e-3; '.' as decimal separator), texts (as written, or in double "
    "quotes to keep a number a text), true/false, points x,y,z (or x,y), _ for an optional "
    "argument left out, Name:=value for a named argument";

bool sameNameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

namespace {

bool isIdentifier(std::string_view s) {
    if (s.empty()) return false;
    auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!alpha(s[0])) return false;
    for (char c : s)
        if (!alpha(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

// A decimal number in the plain "C" form: sign, digits, optional fraction and exponent.
// from_chars alone would also take "inf", "nan" and hex, which are not literals here.
std::optional<double> readNumber(std::string_view s, bool* whole = nullptr) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0, fraction = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    bool isWhole = true;
    if (i < s.size() && s[i] == '.') {
        isWhole = false;
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++fraction;
    }
    if (digits + fraction == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        isWhole = false;
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exp = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++exp;
        if (exp == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    std::string_view body = s[0] == '+' ? s.substr(1) : s;
    double value = 0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec != std::errc() || end != body.data() + body.size() || !std::isfinite(value))
        throw SyntaxError("the number " + std::string(s) + " is out of range");
    if (whole) *whole = isWhole;
    return value;
}

Literal wholeOrDouble(std::string_view s, double value) {
    std::int64_t n = 0;
    std::string_view body = s[0] == '+' ? s.substr(1) : s;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), n);
    if (ec == std::errc() && end == body.data() + body.size()) {
        if (n >= std::numeric_limits<std::int16_t>::min() && n <= std::numeric_limits<std::int16_t>::max())
            return static_cast<std::int16_t>(n);
        if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(n);
    }
    return value;
}

std::optional<Point> readPoint(std::string_view s) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        std::size_t comma = s.find(',', start);
        parts.push_back(s.substr(start, comma == std::string_view::npos ? s.npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    Point p{0, 0, 0};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        auto v = readNumber(parts[i]);
        if (!v) return std::nullopt;
        p[i] = *v;
    }
    return p;
}

Literal readValue(std::string_view s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return std::string(s.substr(1, s.size() - 2));
    if (sameNameNoCase(s, "true")) return true;
    if (sameNameNoCase(s, "false")) return false;
    bool whole = false;
    if (auto v = readNumber(s, &whole)) return whole ? wholeOrDouble(s, *v) : Literal(*v);
    if (auto p = readPoint(s)) return *p;
    return std::string(s);
}

}  // namespace

Argument parseArgument(std::string_view text) {
    if (text == "_") return {std::nullopt, Omitted{}};
    if (auto at = text.find(":="); at != std::string_view::npos && isIdentifier(text.substr(0, at))) {
        std::string_view value = text.substr(at + 2);
        if (value == "_")
            throw SyntaxError("a named argument needs a value: " + std::string(text.substr(0, at)) + ":=VALUE");
        return {std::string(text.substr(0, at)), readValue(value)};
    }
    return {std::nullopt, readValue(text)};
}

}  // namespace dravix::tool
