// Millisecond tick counter as the OS counter read as a signed 32-bit value: it wraps from
// 2147483647 to -2147483648 after 24.8 days and passes -1 -> 0 after 49.7 days.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace dravix::platform {

std::int32_t tickCount();

// Milliseconds since boot as that counter shows them: the low 32 bits read as signed.
std::int32_t ticksFromMilliseconds(std::uint64_t milliseconds);

// Replaces tickCount() on this thread for the scope's life; nested scopes restore the previous.
class TickOverride {
public:
    explicit TickOverride(std::function<std::int32_t()> source);
    ~TickOverride();
    TickOverride(const TickOverride&) = delete;
    TickOverride& operator=(const TickOverride&) = delete;

private:
    std::shared_ptr<const std::function<std::int32_t()>> previous_;
};

}  // namespace dravix::platform
