// ObjectTypeShorthand: the one- and two-letter type codes that stand for host object names.
// The base table is here; commands with a variant of it pass their own rows to the same lookup.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace dravix::frame::services {

// One code in its two spellings (all upper, all lower; `lower` empty when it has none) and
// the word that follows "AcDb" in its object name.
struct ShorthandCode {
  std::u16string_view upper;
  std::u16string_view lower;
  std::u16string_view word;
};

// The base table, in the order the codes are tried.
inline constexpr std::array<ShorthandCode, 10> kObjectTypeShorthand{{
    {u"L", u"l", u"Line"},
    {u"C", u"c", u"Circle"},
    {u"A", u"a", u"Arc"},
    {u"PL", u"pl", u"Polyline"},
    {u"2P", u"2p", u"2dPolyline"},
    {u"3P", u"3p", u"3dPolyline"},
    {u"T", u"t", u"Text"},
    {u"E", u"e", u"Ellipse"},
    {u"BR", u"br", u"BlockReference"},
    {u"H", u"h", u"Hatch"},
}};

// The base table followed by a command's own rows (its variant of the shorthand), tried in
// that order by the lookup below.
template <std::size_t N>
constexpr std::array<ShorthandCode, kObjectTypeShorthand.size() + N> withBaseCodes(
    const std::array<ShorthandCode, N>& extra) {
  std::array<ShorthandCode, kObjectTypeShorthand.size() + N> all{};
  std::copy(kObjectTypeShorthand.begin(), kObjectTypeShorthand.end(), all.begin());
  std::copy(extra.begin(), extra.end(), all.begin() + kObjectTypeShorthand.size());
  return all;
}

// The object name of the first row whose code equals `code` exactly (binary, so mixed case
// matches nothing), or nullopt when none does.
std::optional<std::u16string> expandShorthand(std::u16string_view code,
                                              std::span<const ShorthandCode> table);

// `code` expanded by the base table, or `code` itself when it is no code.
std::u16string expandObjectType(std::u16string_view code);

}  // namespace dravix::frame::services
