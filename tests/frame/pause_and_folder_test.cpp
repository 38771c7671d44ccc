// SlowDown against a scripted tick counter, and SpecialFolder's folder 26 and its error.
#include <gtest/gtest.h>

#include <climits>

#include "automation/dispatch.h"
#include "builds/build_table.h"
#include "frame/dravix_class.h"
#include "frame/frame_methods.h"
#include "frame/special_folder.h"
#include "platform/message_pump.h"
#include "platform/ticks.h"
#include "support/env_scope.h"

namespace dravix::frame {
namespace {

using automation::Variant;

// The counter reads `start` and then advances by `step` on every further reading.
struct ScriptedTicks {
  std::int32_t next;
  std::int32_t step;
  std::int32_t read() {
    const std::int32_t now = next;
    next = static_cast<std::int32_t>(static_cast<std::uint32_t>(next) + static_cast<std::uint32_t>(step));
    return now;
  }
};

TEST(SlowDown, WaitsUntilTheCounterHasAdvancedByTheWaitWhereverItStands) {
  struct Case {
    const char* what;
    std::int32_t start;
    std::int32_t wait;
    int yields;  // one per test that found the wait not over, 10 ms per reading
  };
  const Case cases[] = {
      {"zero returns at once", 1000, 0, 0},
      {"negative returns at once", 1000, -5, 0},
      {"ordinary wait", 1000, 500, 49},
      {"start + wait beyond 2147483647", INT_MAX - 100, 500, 49},
      {"the counter passes from -1 to 0", -250, 500, 49},
      {"a wait shorter than one step", 0, 3, 0},
  };
  DravixClass cls(*builds::buildForRelease(17), {frame::methods()});
  auto obj = cls.createInstance();
  for (const auto& c : cases) {
    ScriptedTicks clock{c.start, 10};
    platform::TickOverride ticks([&] { return clock.read(); });
    int yields = 0;
    platform::YieldHandlerScope counting([&] { ++yields; });
    Variant wait = c.wait;
    EXPECT_NO_THROW(automation::callByName(obj, u"SlowDown", {automation::byRef(wait)})) << c.what;
    EXPECT_EQ(yields, c.yields) << c.what;
    EXPECT_EQ(wait, Variant(c.wait)) << c.what;  // not written back
  }
}

TEST(SlowDown, AMethodCalledDuringAYieldRunsToItsEnd) {
  DravixClass cls(*builds::buildForRelease(17), {frame::methods()});
  auto obj = cls.createInstance();
  ScriptedTicks clock{0, 1};
  platform::TickOverride ticks([&] { return clock.read(); });
  int depth = 0, inner = 0;
  platform::YieldHandlerScope reenter([&] {
    if (depth > 0) return;
    ++depth;
    automation::callByName(obj, u"SlowDown", {Variant(std::int32_t{2})});
    ++inner;
    --depth;
  });
  automation::callByName(obj, u"SlowDown", {Variant(std::int32_t{5})});
  EXPECT_GT(inner, 0);
}

TEST(SpecialFolder, FolderTwentySixIsTheRoamingApplicationDataFolder) {
  const dravix::testing::EnvScope data("XDG_DATA_HOME", "/tmp/dravix-data");
  EXPECT_EQ(specialFolder(26), u"/tmp/dravix-data");
}

TEST(SpecialFolder, ANumberThatNamesNoFolderIsError513) {
  try {
    specialFolder(12345);
    FAIL() << "no error";
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.code(), automation::hresult(0x800A0201));
    EXPECT_EQ(e.number(), 513);
    EXPECT_EQ(e.source(), u"SpecialFolder");
    EXPECT_EQ(e.description(), u"The folder path could not be detected");
  }
}

}  // namespace
}  // namespace dravix::frame
