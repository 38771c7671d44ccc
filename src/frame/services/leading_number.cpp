#include "frame/services/leading_number.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include "automation/error.h"

namespace dravix::frame::services {
namespace {

bool skipped(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// The characters of the text with the skipped ones taken out, read one at a time.
class Cursor {
 public:
  explicit Cursor(std::u16string_view text) : text_(text) { skip(); }
  bool atEnd() const { return pos_ >= text_.size(); }
  char16_t peek() const { return atEnd() ? u'\0' : text_[pos_]; }
  void next() {
    ++pos_;
    skip();
  }

 private:
  void skip() {
    while (!atEnd() && skipped(text_[pos_])) ++pos_;
  }
  std::u16string_view text_;
  std::size_t pos_ = 0;
};

int radixDigit(char16_t c, int radix) {
  int v = -1;
  if (isDigit(c)) v = c - u'0';
  else if (upper(c) >= u'A' && upper(c) <= u'F') v = upper(c) - u'A' + 10;
  return v < radix ? v : -1;
}

double radixNumber(Cursor& in, int radix) {
  std::uint64_t value = 0;
  for (int d; (d = radixDigit(in.peek(), radix)) >= 0; in.next()) {
    value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(d);
    if (value > 0xFFFFFFFFu) throw automation::Error::system(automation::err::overflow);
  }
  // Whole numbers that fit 16 bits are 16-bit signed, the rest 32-bit signed.
  if (value <= 0xFFFFu) return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace

double leadingNumber(std::u16string_view text) {
  Cursor in(text);
  if (in.peek() == u'&') {
    in.next();
    const char16_t kind = upper(in.peek());
    if (kind != u'H' && kind != u'O') return 0;
    in.next();
    return radixNumber(in, kind == u'H' ? 16 : 8);
  }

  // Gather the number in the plain form from_chars reads, whatever the user's locale.
  std::string clean;
  if (in.peek() == u'-' || in.peek() == u'+') {
    if (in.peek() == u'-') clean += '-';
    in.next();
  }
  bool digits = false;
  bool point = false;
  for (;; in.next()) {
    const char16_t c = in.peek();
    if (isDigit(c)) {
      clean += static_cast<char>(c);
      digits = true;
    } else if (c == u'.' && !point) {
      clean += '.';
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0;

  bool negativeExponent = false;
  if (upper(in.peek()) == u'E' || upper(in.peek()) == u'D') {
    std::string exponent = "e";
    in.next();
    if (in.peek() == u'-' || in.peek() == u'+') {
      negativeExponent = in.peek() == u'-';
      exponent += static_cast<char>(in.peek());
      in.next();
    }
    bool exponentDigits = false;
    for (; isDigit(in.peek()); in.next()) {
      exponent += static_cast<char>(in.peek());
      exponentDigits = true;
    }
    if (exponentDigits) clean += exponent;
  }

  double value = 0;
  const auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    if (negativeExponent) return 0;  // too small to hold: reads as 0
    throw automation::Error::system(automation::err::overflow);
  }
  return value;
}

}  // namespace dravix::frame::services
