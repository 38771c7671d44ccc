#include "platform/ticks.h"

#include <chrono>
#include <climits>
#include <gtest/gtest.h>
#include <thread>

namespace dravix::platform {
namespace {

TEST(Ticks, CounterWrapsAsSigned32Bits) {
    struct Case {
        std::uint64_t ms;
        std::int32_t ticks;
    };
    const Case cases[] = {
        {0, 0},
        {2147483647, INT32_MAX},                // 24.8 days
        {2147483648, INT32_MIN},
        {4294967295, -1},                       // 49.7 days
        {4294967296, 0},
        {4294967296 + 1234, 1234},
    };
    for (const auto& c : cases) EXPECT_EQ(ticksFromMilliseconds(c.ms), c.ticks) << c.ms;
}

TEST(Ticks, SystemCounterAdvances) {
    const std::int32_t start = tickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // Differences in unsigned arithmetic survive a wrap between the two reads.
    const auto elapsed = static_cast<std::uint32_t>(tickCount()) - static_cast<std::uint32_t>(start);
    EXPECT_GE(elapsed, 30u);
    EXPECT_LT(elapsed, 60000u);
}

TEST(Ticks, OverrideScopesNestAndStayOnTheirThread) {
    std::int32_t t = INT32_MAX - 1;
    {
        TickOverride outer([&] { return t++; });
        EXPECT_EQ(tickCount(), INT32_MAX - 1);
        EXPECT_EQ(tickCount(), INT32_MAX);
        {
            TickOverride inner([] { return -1; });
            EXPECT_EQ(tickCount(), -1);
            std::int32_t other = 0;
            std::thread([&] { other = tickCount(); }).join();
            EXPECT_NE(other, -1) << "an override is per thread";
        }
        EXPECT_EQ(tickCount(), INT32_MIN);
    }
    EXPECT_NE(tickCount(), INT32_MIN + 1);
}

}  // namespace
}  // namespace dravix::platform
