#include "platform/ticks.h"

#include <ctime>
#include <memory>

namespace dravix::platform {
namespace {

using Source = std::function<std::int32_t()>;

// Shared so a source that installs another override while it runs is not destroyed under it.
thread_local std::shared_ptr<const Source> overrideSource;

std::int32_t systemTicks() {
    // Boot time counts suspended time too, as the OS tick counter does.
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return ticksFromMilliseconds(static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
                                 static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u);
}

}  // namespace

std::int32_t ticksFromMilliseconds(std::uint64_t milliseconds) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(milliseconds));
}

std::int32_t tickCount() {
    if (auto source = overrideSource) return (*source)();
    return systemTicks();
}

TickOverride::TickOverride(std::function<std::int32_t()> source)
    : previous_(std::move(overrideSource)) {
    if (source) overrideSource = std::make_shared<const Source>(std::move(source));
}

TickOverride::~TickOverride() { overrideSource = std::move(previous_); }

}  // namespace dravix::platform
