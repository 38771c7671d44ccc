// The command strings the host was sent, in order, from its call log.
#pragma once

#include <string>
#include <vector>

#include "host/session/call_log.h"

namespace dravix::drafting::testing {

inline std::vector<std::u16string> sentCommands(const host::session::CallLog& log) {
  std::vector<std::u16string> out;
  for (const auto& e : log.of(host::session::LogKind::Command)) out.push_back(e.text);
  return out;
}

}  // namespace dravix::drafting::testing
