// Conversions between UTF-8 (files, settings, terminal) and automation strings (UTF-16 code
// units). Ill-formed input becomes U+FFFD rather than failing.
#pragma once

#include <string>
#include <string_view>

#include "automation/export.h"

namespace dravix::automation {

DRAVIX_AUTOMATION_API std::u16string utf16(std::string_view utf8);
DRAVIX_AUTOMATION_API std::string utf8(std::u16string_view utf16);

}  // namespace dravix::automation
