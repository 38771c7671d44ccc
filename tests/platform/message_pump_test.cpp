#include "platform/message_pump.h"

#include <gtest/gtest.h>
#include <thread>

namespace dravix::platform {
namespace {

TEST(MessagePump, WithoutHandlerNothingHappens) { yieldToHost(); }

TEST(MessagePump, ScopesNestAndRestore) {
    int outer = 0, inner = 0;
    {
        YieldHandlerScope a([&] { ++outer; });
        yieldToHost();
        {
            YieldHandlerScope b([&] { ++inner; });
            yieldToHost();
            yieldToHost();
            std::thread([] { yieldToHost(); }).join();  // other threads have no handler
        }
        yieldToHost();
    }
    yieldToHost();
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(inner, 2);
}

TEST(MessagePump, HandlerMayReenterAndInstallItsOwn) {
    // The host runs a command during the yield, and that command yields in turn.
    int yields = 0, nested = 0;
    YieldHandlerScope host([&] {
        if (++yields > 1) return;
        YieldHandlerScope command([&] { ++nested; });
        yieldToHost();
    });
    yieldToHost();
    yieldToHost();  // the host's handler is back in place and whole
    EXPECT_EQ(yields, 2);
    EXPECT_EQ(nested, 1);
}

}  // namespace
}  // namespace dravix::platform
