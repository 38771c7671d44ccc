#include "text/mtext_literals.h"

#include <array>
#include <vector>

namespace dravix::text {
namespace {

// A stretch of the content: literal text, or one code with the character that stands in for
// it in the literal text (none for most codes).
struct Run {
  std::u16string_view text;
  bool literal;
  std::u16string_view standIn;
};

// The code letters after a backslash and how far each code reaches.
enum class Reach { Letter, ToSemicolon, Unicode, Multibyte };
struct CodeKind {
  char16_t letter;
  Reach reach;
  std::u16string_view standIn;
};
constexpr std::array<CodeKind, 23> kCodes{{
    {u'P', Reach::Letter, u"\n"},
    {u'N', Reach::Letter, u"\n"},
    {u'~', Reach::Letter, u" "},
    {u'L', Reach::Letter, u""},
    {u'l', Reach::Letter, u""},
    {u'O', Reach::Letter, u""},
    {u'o', Reach::Letter, u""},
    {u'K', Reach::Letter, u""},
    {u'k', Reach::Letter, u""},
    {u'X', Reach::Letter, u""},
    {u'A', Reach::ToSemicolon, u""},
    {u'C', Reach::ToSemicolon, u""},
    {u'c', Reach::ToSemicolon, u""},
    {u'F', Reach::ToSemicolon, u""},
    {u'f', Reach::ToSemicolon, u""},
    {u'H', Reach::ToSemicolon, u""},
    {u'Q', Reach::ToSemicolon, u""},
    {u'T', Reach::ToSemicolon, u""},
    {u'W', Reach::ToSemicolon, u""},
    {u'p', Reach::ToSemicolon, u""},
    // A stack's parts are kept as they stand: they are often fits ("H7^h6") whose case matters.
    {u'S', Reach::ToSemicolon, u""},
    {u'U', Reach::Unicode, u""},
    {u'M', Reach::Multibyte, u""},
}};

bool isHex(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The length of "\U+XXXX" (4 hex digits) or "\M+NXXXX" (5), or of the backslash and its letter
// when the digits are not all there.
std::size_t escapeLength(std::u16string_view rest, std::size_t digits) {
  const std::size_t full = 3 + digits;
  if (rest.size() < full || rest[2] != u'+') return 2;
  for (std::size_t i = 3; i < full; ++i)
    if (!isHex(rest[i])) return 2;
  return full;
}

// The length of the code at the start of `rest` (which begins with a backslash) and its
// stand-in. An escaped "\\", "\{" or "\}" and any unknown code keep their two characters.
std::pair<std::size_t, std::u16string_view> codeAt(std::u16string_view rest) {
  if (rest.size() < 2) return {rest.size(), u""};
  for (const CodeKind& kind : kCodes) {
    if (kind.letter != rest[1]) continue;
    switch (kind.reach) {
      case Reach::Letter:
        return {2, kind.standIn};
      case Reach::ToSemicolon: {
        const std::size_t end = rest.find(u';', 2);
        return {end == std::u16string_view::npos ? rest.size() : end + 1, kind.standIn};
      }
      case Reach::Unicode:
        return {escapeLength(rest, 4), kind.standIn};
      case Reach::Multibyte:
        return {escapeLength(rest, 5), kind.standIn};
    }
  }
  return {2, u""};
}

std::vector<Run> runsOf(std::u16string_view content) {
  std::vector<Run> runs;
  std::size_t literalFrom = 0;
  auto closeLiteral = [&](std::size_t at) {
    if (at > literalFrom)
      runs.push_back({content.substr(literalFrom, at - literalFrom), true, u""});
  };
  std::size_t i = 0;
  while (i < content.size()) {
    const char16_t c = content[i];
    if (c != u'\\' && c != u'{' && c != u'}') {
      ++i;
      continue;
    }
    closeLiteral(i);
    const auto [length, standIn] = c == u'\\' ? codeAt(content.substr(i))
                                              : std::pair<std::size_t, std::u16string_view>{1, u""};
    runs.push_back({content.substr(i, length), false, standIn});
    i += length;
    literalFrom = i;
  }
  closeLiteral(content.size());
  return runs;
}

}  // namespace

std::u16string convertLiterals(std::u16string_view content, const TextConversion& convert) {
  const std::vector<Run> runs = runsOf(content);
  std::u16string shown;
  for (const Run& run : runs) shown += run.literal ? run.text : run.standIn;
  const std::u16string converted = convert(shown);

  std::u16string out;
  out.reserve(content.size());
  if (converted.size() == shown.size()) {
    std::size_t at = 0;
    for (const Run& run : runs) {
      if (run.literal) {
        out += std::u16string_view(converted).substr(at, run.text.size());
        at += run.text.size();
      } else {
        out += run.text;
        at += run.standIn.size();
      }
    }
    return out;
  }
  for (const Run& run : runs)
    out += run.literal ? convert(std::u16string(run.text)) : std::u16string(run.text);
  return out;
}

}  // namespace dravix::text
