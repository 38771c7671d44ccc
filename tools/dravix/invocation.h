// One call made the way the macro layer makes it, and what the user sees of it; shared by
// `dravix call` and `dravix shell`.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "automation/error.h"
#include "builds/build_table.h"
#include "console.h"
#include "session.h"

namespace dravix::tool {

// Exit statuses: success, a failed call or host error, a bad option or argument.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// "dravix: <message>" on standard error.
void complain(const std::string& message);

// The error's number, result code, source and description; with `build`, a hint when the
// library could not be created because it is not registered.
void reportError(const automation::Error& e, const builds::BuildRow* build = nullptr);

// Calls `method` with the arguments as written, then shows the result and every by-reference
// argument the call wrote back (those also after a failure). Returns the exit status.
int invokeWritten(Session& session, Console& console, std::string_view method,
                  std::span<const std::string> written);

}  // namespace dravix::tool
