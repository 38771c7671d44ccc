// A 128-bit interface or class identifier, written "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "automation/export.h"

namespace dravix::automation {

struct Guid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::array<std::uint8_t, 8> data4{};

  // Reads the registry form; the braces are optional, hex digits of either case.
  static constexpr std::optional<Guid> parse(std::string_view text) noexcept;
  // As parse, for literals: malformed text throws (a compile error in a constant expression).
  static constexpr Guid from(std::string_view text) {
    auto g = parse(text);
    if (!g) throw std::invalid_argument("malformed identifier");
    return *g;
  }
  // Upper-case registry form with braces.
  DRAVIX_AUTOMATION_API std::string format() const;

  constexpr bool isNull() const noexcept { return *this == Guid{}; }
  friend constexpr auto operator<=>(const Guid&, const Guid&) = default;
};

namespace detail {
constexpr int hexValue(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace detail

constexpr std::optional<Guid> Guid::parse(std::string_view text) noexcept {
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
  if (text.size() != 36) return std::nullopt;
  // Digit pairs, in order, with the dashes at their fixed places.
  std::array<std::uint8_t, 16> bytes{};
  std::size_t at = 0;
  for (std::size_t i = 0; i < 16; ++i) {
    if (at == 8 || at == 13 || at == 18 || at == 23) {
      if (text[at] != '-') return std::nullopt;
      ++at;
    }
    int hi = detail::hexValue(text[at]), lo = detail::hexValue(text[at + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    at += 2;
  }
  Guid g;
  g.data1 = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
            (std::uint32_t{bytes[2]} << 8) | bytes[3];
  g.data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
  g.data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
  for (std::size_t i = 0; i < 8; ++i) g.data4[i] = bytes[8 + i];
  return g;
}

}  // namespace dravix::automation

template <>
struct std::hash<dravix::automation::Guid> {
  std::size_t operator()(const dravix::automation::Guid& g) const noexcept {
    std::size_t h = g.data1 ^ (std::size_t{g.data2} << 32) ^ (std::size_t{g.data3} << 48);
    for (auto b : g.data4) h = h * 131 + b;
    return h;
  }
};
