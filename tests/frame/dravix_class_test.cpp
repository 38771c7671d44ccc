// The class through its dispatch interface: handlers by name, not-implemented members,
// write-back before a failure, calls through the class's own interface, error sources,
// instance fields and the reference a call holds on its instance.
#include "frame/dravix_class.h"

#include <gtest/gtest.h>

#include <array>

#include "automation/conversions.h"
#include "automation/dispatch.h"
#include "frame/frame_methods.h"
#include "frame/method_table.h"
#include "platform/message_pump.h"
#include "platform/ticks.h"

namespace dravix::frame {
namespace {

using automation::Argument;
using automation::CallArgs;
using automation::Error;
using automation::Ref;
using automation::Variant;

// Test-only handlers under the names of real methods, each showing one rule of the frame.
Variant writeThenFail(MethodContext& ctx, CallArgs&) {
  ctx.write(0, 42.0);
  throw Error::system(automation::err::divisionByZero);
}
Variant keepBox(MethodContext& ctx, CallArgs& args) {
  ctx.fields().minPoint = args[0];
  return {};
}
Variant readBox(MethodContext& ctx, CallArgs&) { return ctx.fields().minPoint; }
Variant returnsAValue(MethodContext&, CallArgs&) { return 5.0; }
Variant overflow(MethodContext&, CallArgs&) { throw Error::system(automation::err::overflow); }
Variant callsMax(MethodContext& ctx, CallArgs&) {
  Variant a = 1.0, b = 2.0;
  return ctx.call(u"MAX", {automation::byRef(a), automation::byRef(b)});
}

constexpr std::array<MethodEntry, 6> kTestMethods{{
    {"Del", &returnsAValue},
    {"R", &writeThenFail},
    {"GetBRec", &keepBox},
    {"GetC", &readBox},
    {"MAX", &overflow},
    {"Avr", &callsMax},
}};

class DravixClassTest : public ::testing::Test {
 protected:
  DravixClass cls{*builds::buildForRelease(17), {frame::methods(), Contribution(kTestMethods)}};
};

Error callFailure(const Ref<automation::Dispatch>& obj, std::u16string_view name,
                  std::vector<Argument> args = {}) {
  try {
    automation::callByName(obj, name, std::move(args));
  } catch (const Error& e) {
    return e;
  }
  ADD_FAILURE() << "call did not fail";
  return Error::system(0);
}

TEST_F(DravixClassTest, AMethodWithoutAnImplementationSaysSo) {
  auto obj = cls.createInstance();
  const Error e = callFailure(obj, u"Tolerencee");
  EXPECT_EQ(e.code(), automation::hr::notImplemented);
  EXPECT_NE(e.description().find(u"Tolerencee"), std::u16string::npos);
}

TEST_F(DravixClassTest, AnArgumentWrittenBeforeAFailureStaysWritten) {
  auto obj = cls.createInstance();
  Variant n = 7.5, a = 0.0;
  const Error e = callFailure(obj, u"R", {automation::byRef(n), automation::byRef(a)});
  EXPECT_EQ(e.code(), automation::hresult(0x800A000B));
  EXPECT_EQ(n, Variant(42.0));
}

TEST_F(DravixClassTest, OwnErrorsTakeTheProgrammaticIdAsSourceAndInnerCallsFailAtTheCallSite) {
  auto obj = cls.createInstance();
  const Error e = callFailure(obj, u"Avr", {Variant(1.0), Variant(2.0)});
  EXPECT_EQ(e.code(), automation::hresult(0x800A0006));
  EXPECT_EQ(e.source(), u"DravixMenu.Dravix17");
  EXPECT_EQ(e.description(), u"Overflow");
}

TEST_F(DravixClassTest, AVariantResultIsAlwaysEmpty) {
  auto obj = cls.createInstance();
  EXPECT_TRUE(automation::callByName(obj, u"Del", {Variant(u"1F")}).isEmpty());
}

TEST_F(DravixClassTest, TwoInstancesKeepTheirOwnFields) {
  auto first = cls.createInstance();
  auto second = cls.createInstance();
  automation::callByName(first, u"GetBRec", {Variant(5.0), Variant(u"T")});
  EXPECT_EQ(automation::callByName(first, u"GetC", {Variant(u"")}), Variant(5.0));
  EXPECT_EQ(automation::callByName(second, u"GetC", {Variant(u"")}), Variant(0.0));
}

TEST_F(DravixClassTest, ACallKeepsItsInstanceAliveWhenTheCallerLetsGo) {
  auto obj = cls.createInstance();
  automation::Dispatch* raw = obj.get();
  bool aliveDuringCall = false;
  // The caller's last reference goes while the method waits in a yield.
  platform::YieldHandlerScope yields([&] {
    if (!obj) return;
    obj = nullptr;
    aliveDuringCall = cls.usage().inUse();
  });
  std::int32_t now = 0;
  platform::TickOverride ticks([&] { return now++; });
  std::vector<Argument> args{Variant(std::int32_t{3})};
  raw->invoke(findMethod("SlowDown")->id, automation::InvokeKind::Method, args);
  EXPECT_TRUE(aliveDuringCall);
  EXPECT_FALSE(cls.usage().inUse());
}

TEST(DravixClassAssembly, ContributionsMustNameMethodsOnceEach) {
  constexpr std::array<MethodEntry, 1> unknown{{{"SwapCaseChar", &readBox}}};
  EXPECT_THROW(DravixClass(*builds::buildForRelease(17), {Contribution(unknown)}), std::logic_error);
  constexpr std::array<MethodEntry, 2> twice{{{"GetC", &readBox}, {"GetC", &readBox}}};
  EXPECT_THROW(DravixClass(*builds::buildForRelease(17), {Contribution(twice)}), std::logic_error);
}

}  // namespace
}  // namespace dravix::frame
