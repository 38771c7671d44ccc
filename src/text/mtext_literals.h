// The literal text of a multi-line text's content, told from its formatting codes ("\P",
// "\L", "\H2.5x;", braces ...), so a conversion can change what is shown and nothing else.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace dravix::text {

using TextConversion = std::function<std::u16string(std::u16string)>;

// `content` with its literal text converted and every code as it was. The literal text is
// converted as one, with a paragraph or column break standing as a line break and "\~" as a
// blank, so words run across codes as the reader sees them; a conversion that changes the
// length is applied run by run instead.
std::u16string convertLiterals(std::u16string_view content, const TextConversion& convert);

}  // namespace dravix::text
