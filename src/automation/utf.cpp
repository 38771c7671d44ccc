#include "automation/utf.h"

#include <unicode/ustring.h>

#include <climits>
#include <stdexcept>

namespace dravix::automation {

namespace {
constexpr UChar32 replacement = 0xFFFD;

void check(UErrorCode status) {
  if (U_FAILURE(status)) throw std::length_error(u_errorName(status));
}
}  // namespace

std::u16string utf16(std::string_view utf8) {
  if (utf8.size() > INT32_MAX) throw std::length_error("text too long");
  // A UTF-16 result never has more units than the UTF-8 input has bytes.
  std::u16string out(utf8.size(), u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, utf8.data(),
                       static_cast<int32_t>(utf8.size()), replacement, nullptr, &status);
  if (status == U_STRING_NOT_TERMINATED_WARNING) status = U_ZERO_ERROR;
  check(status);
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::string utf8(std::u16string_view text) {
  if (text.size() > INT32_MAX / 3) throw std::length_error("text too long");
  std::string out(text.size() * 3, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                     static_cast<int32_t>(text.size()), replacement, nullptr, &status);
  if (status == U_STRING_NOT_TERMINATED_WARNING) status = U_ZERO_ERROR;
  check(status);
  out.resize(static_cast<std::size_t>(length));
  return out;
}

}  // namespace dravix::automation
