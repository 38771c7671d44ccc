// SlowDown: waits while the host keeps processing its messages.
#include <array>
#include <cstdint>

#include "frame/frame_methods.h"
#include "platform/message_pump.h"
#include "platform/ticks.h"

namespace dravix::frame {
namespace {

// The elapsed time is the difference of two readings in wrapping 32-bit arithmetic, so the
// wait is right wherever the counter stands: forming start + wait instead overflows within
// `wait` of 2147483647 (after 24.8 days of uptime), and the wrap from -1 to 0 at 49.7 days
// needs no special case either.
automation::Variant slowDown(MethodContext& ctx, automation::CallArgs&) {
  const std::int32_t wait = ctx.longValue(0);
  if (wait <= 0) return {};
  const auto start = static_cast<std::uint32_t>(platform::tickCount());
  // No sleep between tests: the wait keeps the thread, yielding once per test.
  while (static_cast<std::uint32_t>(platform::tickCount()) - start < static_cast<std::uint32_t>(wait))
    platform::yieldToHost();
  return {};
}

constexpr std::array<MethodEntry, 1> kMethods{{{"SlowDown", &slowDown}}};

}  // namespace

Contribution methods() { return kMethods; }

}  // namespace dravix::frame
