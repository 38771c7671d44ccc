// GetFolder, GetFileName and GetNs: pieces of one text, without the host or the file system.
#include <array>
#include <string>

#include "automation/conversions.h"
#include "automation/error.h"
#include "frame/services/leading_number.h"
#include "frame/services/service_groups.h"

namespace dravix::frame::services {
namespace {

using automation::Error;
using automation::Variant;
namespace err = automation::err;

// Every part of the path but the last, as they stood: the text before the last separator.
// Both "\" and "/" separate, so paths of this platform split as the host's do.
Variant getFolder(MethodContext& ctx, automation::CallArgs&) {
  const std::u16string path = ctx.text(0);
  if (path.empty()) throw Error::system(err::subscript);  // no first part
  const auto last = path.find_last_of(u"\\/");
  if (last == std::u16string::npos) return path;
  return path.substr(0, last);
}

// The name without its last four characters (a three-letter extension and its point).
Variant getFileName(MethodContext& ctx, automation::CallArgs&) {
  const std::u16string name = ctx.text(0);
  if (name.size() < 4) throw Error::system(err::invalidCall);
  return name.substr(0, name.size() - 4);
}

// Up to four characters from 0-based position `from`; empty past the end.
std::u16string_view window(std::u16string_view text, std::size_t from) {
  return from >= text.size() ? std::u16string_view{} : text.substr(from, 4);
}

// The first number after a non-zero start: the window after the first window that reads as
// a number other than 0. A year after a blank comes out whole, since the window on the blank
// already reads non-zero.
Variant getNs(MethodContext& ctx, automation::CallArgs&) {
  const std::u16string text = ctx.text(0);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (leadingNumber(window(text, i)) != 0)
      return automation::checkedInteger16(leadingNumber(window(text, i + 1)));
  }
  return std::int16_t{0};
}

constexpr std::array<MethodEntry, 3> kMethods{{
    {"GetFolder", &getFolder},
    {"GetFileName", &getFileName},
    {"GetNs", &getNs},
}};

}  // namespace

Contribution pathMethods() { return kMethods; }

}  // namespace dravix::frame::services
