// The interface's conversions between variants, numbers and text: numbers read from text by
// the user's locale, numbers written as text, whole-number rounding (ties to even), range
// checks, coercion to a declared type and the comparison order of variants.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "automation/export.h"
#include "automation/type_info.h"
#include "automation/variant.h"

namespace dravix::automation {

// The separators of the user's regional settings that numbers are read and written with.
struct NumberFormat {
  char16_t decimal = u'.';
  char16_t thousands = u',';
};

// The user's regional settings (the platform's), read anew on each call.
DRAVIX_AUTOMATION_API NumberFormat userNumberFormat();

// Reads a number: blanks around it, a sign, digits with the thousands separator between
// digits of the whole part, the decimal separator, an exponent (E or D, optional sign).
// nullopt when the text is no number. A magnitude beyond the double range fails with error 6.
DRAVIX_AUTOMATION_API std::optional<double> parseNumber(std::u16string_view text,
                                                        const NumberFormat& fmt);

// Writes a number with at most 15 significant digits, no trailing zeros and no group
// separators: fixed notation for decimal exponents -5 < e < 15, otherwise the mantissa with
// "E+" or "E-" and at least two exponent digits (1E+15, 1.5E-07).
DRAVIX_AUTOMATION_API std::u16string numberToText(double value, const NumberFormat& fmt);
DRAVIX_AUTOMATION_API std::u16string numberToText(double value);

// The nearest whole number, an exact half going to the even neighbour (2.5 -> 2, -2.5 -> -2).
DRAVIX_AUTOMATION_API double roundToEven(double value) noexcept;

// Rounded to a whole number, then range checked: error 6 outside 16 or 32 bits.
DRAVIX_AUTOMATION_API std::int16_t checkedInteger16(double value);
DRAVIX_AUTOMATION_API std::int32_t checkedLong(double value);

// A variant read as a number: numbers pass, True is -1, Empty 0, text by `fmt`
// (error 13 when it is no number), Null error 94, anything else error 13.
DRAVIX_AUTOMATION_API double toDouble(const Variant& v, const NumberFormat& fmt);
DRAVIX_AUTOMATION_API double toDouble(const Variant& v);  // the user's format, fetched only for text
DRAVIX_AUTOMATION_API std::int16_t toInteger16(const Variant& v);
DRAVIX_AUTOMATION_API std::int32_t toLong(const Variant& v);
// Numbers are True when not 0; the texts "True" and "False" (any case) or a number's text.
DRAVIX_AUTOMATION_API bool toBoolean(const Variant& v);
// A variant as text: Empty "", Boolean "True"/"False", numbers by numberToText.
DRAVIX_AUTOMATION_API std::u16string toText(const Variant& v, const NumberFormat& fmt);
DRAVIX_AUTOMATION_API std::u16string toText(const Variant& v);

// The variant as the declared type (Variant passes unchanged; Object needs an object or
// Nothing). Errors as the conversions above.
DRAVIX_AUTOMATION_API Variant coerce(const Variant& v, VarType type);
// The zero of a type: 0, an empty text, False, Empty or Nothing.
DRAVIX_AUTOMATION_API Variant zeroOf(VarType type);
// A result as its declared result kind (None gives Empty).
DRAVIX_AUTOMATION_API Variant coerceResult(const Variant& v, ResultType type);

// Order of two variants as automation compares them: numbers by value, texts by code units
// (binary, case-sensitive), any number below any text, Empty as 0 against a number and ""
// against a text. Null makes them unordered; arrays and objects fail with error 13.
DRAVIX_AUTOMATION_API std::partial_ordering compare(const Variant& a, const Variant& b);

}  // namespace dravix::automation
