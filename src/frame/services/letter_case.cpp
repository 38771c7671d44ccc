// UpperCase, LowerCase, TitleCase and ReverseCase: each writes the converted text back to the
// caller's variable and returns it.
#include "frame/services/letter_case.h"

#include <array>
#include <string>

#include "frame/services/service_groups.h"
#include "platform/text_case.h"

namespace dravix::frame::services {
namespace {

using automation::Variant;

Variant converted(MethodContext& ctx, std::u16string text) {
  ctx.write(0, Variant(text));
  return Variant(std::move(text));
}

Variant upperCase(MethodContext& ctx, automation::CallArgs&) {
  return converted(ctx, platform::toUpper(ctx.text(0)));
}

Variant lowerCase(MethodContext& ctx, automation::CallArgs&) {
  return converted(ctx, platform::toLower(ctx.text(0)));
}

// Only these separate words; a hyphen, apostrophe, point or digit does not.
bool separatesWords(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' ||
         c == u'\0';
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// Each word's first character in upper case and the rest in lower case. The rest is mapped
// as one text so context rules (a final sigma) see the whole word.
std::u16string titleCase(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (separatesWords(text[i])) {
      out += text[i++];
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !separatesWords(text[end])) ++end;
    const std::size_t firstLen =
        isHighSurrogate(text[i]) && i + 1 < end ? std::size_t{2} : std::size_t{1};
    out += platform::toUpper(text.substr(i, firstLen));
    out += platform::toLower(text.substr(i + firstLen, end - i - firstLen));
    i = end;
  }
  return out;
}

Variant titleCaseMethod(MethodContext& ctx, automation::CallArgs&) {
  return converted(ctx, titleCase(ctx.text(0)));
}

// Character by character through the single-byte code page, so only the ASCII letters
// change and a character the page cannot hold comes back as "?".
Variant reverseCase(MethodContext& ctx, automation::CallArgs&) {
  std::u16string copy = ctx.text(0);
  const std::size_t n = copy.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::u16string swapped = swapCaseChar(platform::ansiCode(copy[i]));
    copy.replace(i, 1, swapped);
  }
  return converted(ctx, std::move(copy));
}

constexpr std::array<MethodEntry, 4> kMethods{{
    {"UpperCase", &upperCase},
    {"LowerCase", &lowerCase},
    {"TitleCase", &titleCaseMethod},
    {"ReverseCase", &reverseCase},
}};

}  // namespace

std::u16string swapCaseChar(std::int16_t code) {
  int swapped = code;
  if (code >= 65 && code <= 90) swapped += 32;
  else if (code >= 97 && code <= 122) swapped -= 32;
  return std::u16string(1, platform::ansiChar(static_cast<std::uint8_t>(swapped)));
}

Contribution caseMethods() { return kMethods; }

}  // namespace dravix::frame::services
