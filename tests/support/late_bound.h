// Calls by name on an instance of the class, as a macro caller makes them.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "automation/dispatch.h"
#include "automation/error.h"

namespace dravix::testing {

// The error a late-bound call raises; nullopt when it succeeds.
inline std::optional<automation::Error> errorOf(const automation::Ref<automation::Dispatch>& obj,
                                                std::u16string_view name,
                                                std::vector<automation::Argument> args = {}) {
  try {
    automation::callByName(obj, name, std::move(args));
  } catch (const automation::Error& e) {
    return e;
  }
  return std::nullopt;
}

}  // namespace dravix::testing
