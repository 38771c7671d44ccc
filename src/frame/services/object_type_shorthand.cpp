#include "frame/services/object_type_shorthand.h"

namespace dravix::frame::services {

std::optional<std::u16string> expandShorthand(std::u16string_view code,
                                              std::span<const ShorthandCode> table) {
  for (const ShorthandCode& row : table) {
    if (code == row.upper || (!row.lower.empty() && code == row.lower))
      return std::u16string(u"AcDb").append(row.word);
  }
  return std::nullopt;
}

std::u16string expandObjectType(std::u16string_view code) {
  return expandShorthand(code, kObjectTypeShorthand).value_or(std::u16string(code));
}

}  // namespace dravix::frame::services
