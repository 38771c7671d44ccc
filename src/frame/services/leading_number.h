// LeadingNumber: the number at the start of a text, read the same under every regional
// setting. Blanks, tabs and line feeds are skipped wherever they stand.
#pragma once

#include <string_view>

namespace dravix::frame::services {

// An optional sign, digits with at most one point, an optional exponent (E or D, sign,
// digits); or &H / &O and a hexadecimal or octal whole number (16-bit signed while it fits
// in four hexadecimal digits, so &HFFFF is -1). Stops at the first character that fits none
// of these; no digits read as 0. A magnitude beyond the double range is error 6.
double leadingNumber(std::u16string_view text);

}  // namespace dravix::frame::services
