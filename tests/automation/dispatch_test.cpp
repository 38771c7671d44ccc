#include "automation/dispatch_table.h"

#include <gtest/gtest.h>

#include "failure.h"

#include <functional>

#include "automation/conversions.h"

using namespace dravix::automation;

namespace {

constexpr Guid calcIid = Guid::from("{22222222-0000-0000-0000-000000000001}");

constexpr ParamDesc roundParams[] = {{"N", VarType::Variant, true, false}, {"A", VarType::Double, true, false}};
constexpr ParamDesc echoParams[] = {{"Text", VarType::String, true, true},
                                    {"Flag", VarType::Boolean, true, true},
                                    {"Count", VarType::Double, true, true},
                                    {"Item", VarType::Variant, true, true}};
constexpr ParamDesc nextParams[] = {{"N", VarType::Integer, false, false}};
constexpr ParamDesc putParams[] = {{"NewValue", VarType::Double, false, false}};

constexpr MethodDesc calcMethods[] = {
    {"Round", 0x60030000, roundParams, ResultType::Double},
    {"Echo", 0x60030001, echoParams, ResultType::Variant},
    {"Next", 0x60030002, nextParams, ResultType::Integer},
    {"Value", 0x60030003, {}, ResultType::Double, InvokeKind::PropertyGet},
    {"Value", 0x60030003, putParams, ResultType::None, InvokeKind::PropertyPut},
    {"Raise", 0x60030004, {}, ResultType::Variant},
    {"Drop", 0x60030005, {}, ResultType::None},
    {"NotYet", 0x60030006, {}, ResultType::Variant},
};
constexpr InterfaceDesc calcInterface{"_Calc", calcIid, calcMethods};

int alive = 0;

class Calc final : public TableDispatch {
 public:
  Calc() : TableDispatch(table(), u"Test.Calc") { ++alive; }
  ~Calc() override { --alive; }

  double value = 0;
  std::function<void()> onDrop;

 private:
  static const DispatchTable& table() {
    static const DispatchTable t(calcInterface);
    return t;
  }

  static Variant round(Calc&, CallArgs& a) {
    a.set(0, roundToEven(a.number(0)));  // written back before the divisor is checked
    std::int32_t divisor = checkedLong(a.number(1));
    if (divisor == 0) throw Error::system(err::divisionByZero);
    return static_cast<double>(checkedLong(a.number(0)) % divisor);
  }
  static Variant echo(Calc&, CallArgs& a) {
    std::vector<Variant> out;
    for (std::size_t i = 0; i < a.size(); ++i) out.push_back(a[i]);
    a.set(2, 99.0);
    return out;
  }
  static Variant next(Calc&, CallArgs& a) { return static_cast<double>(*a[0].integer()) + 1; }
  static Variant get(Calc& c, CallArgs&) { return c.value; }
  static Variant put(Calc& c, CallArgs& a) {
    c.value = *a[0].doubleValue();
    return {};
  }
  static Variant raise(Calc&, CallArgs&) { throw Error(hresult(0x80200001), u"Host", u"Host failed"); }
  static Variant drop(Calc& c, CallArgs&) {
    c.onDrop();
    EXPECT_EQ(alive, 1);  // the call still holds the instance
    return {};
  }

  static constexpr HandlerTable<Calc>::Entry handlers[] = {
      {"Round", round}, {"Echo", echo}, {"Next", next}, {"Value", get, InvokeKind::PropertyGet},
      {"Value", put, InvokeKind::PropertyPut}, {"Raise", raise}, {"Drop", drop},
  };

  Variant call(std::size_t index, CallArgs& args) override {
    static const HandlerTable<Calc> dispatch(table(), {handlers});
    return dispatch.call(*this, index, args);
  }
};

class DispatchTest : public testing::Test {
 protected:
  Ref<Calc> calc = makeRef<Calc>();
  Ref<Dispatch> obj = calc;
};

TEST_F(DispatchTest, CallsByNameWithoutRegardToCaseAndById) {
  Variant n = 17.0;
  EXPECT_EQ(callByName(obj, u"round", {byRef(n), 5.0}), Variant(2.0));
  EXPECT_EQ(callByName(obj, u"ROUND", {byRef(n), 5.0}), Variant(2.0));
  std::vector<Argument> args{Variant(u"9"), Variant(u"4")};
  EXPECT_EQ(obj->invoke(0x60030000, InvokeKind::Method, args), Variant(1.0));
}

TEST_F(DispatchTest, ByRefWriteBackStaysWhenTheMethodFailsAfterwards) {
  Variant n = 14.5;
  Error e = failureOf([&] { callByName(obj, u"Round", {byRef(n), 0.4}); });
  EXPECT_EQ(n, Variant(14.0));
  EXPECT_EQ(e.code(), hresult(0x800A000B));
  // A system error with no source of its own names the object whose method failed.
  EXPECT_EQ(e.source(), u"Test.Calc");
  EXPECT_EQ(e.interfaceId(), calcIid);
  auto info = query<SupportErrorInfo>(obj);
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->supportsErrorInfo(*e.interfaceId()));
  EXPECT_FALSE(info->supportsErrorInfo(Dispatch::iid));
}

TEST_F(DispatchTest, ByValueArgumentsAreNotWrittenBack) {
  Variant n = 14.5;
  callByName(obj, u"Round", {n, 3.0});
  EXPECT_EQ(n, Variant(14.5));
}

TEST_F(DispatchTest, OmittedOptionalArgumentsArriveAsTheZeroOfTheirType) {
  Variant count = u"12";
  Variant r = callByName(obj, u"Echo", {Argument::missing(), named(u"count", byRef(count))});
  ASSERT_TRUE(r.array());
  const auto& got = *r.array();
  EXPECT_EQ(got[0], Variant(u""));
  EXPECT_EQ(got[1], Variant(false));
  EXPECT_EQ(got[2], Variant(12.0));  // coerced to the declared Double on the way in
  EXPECT_TRUE(got[3].isEmpty());
  EXPECT_EQ(count, Variant(99.0));
}

TEST_F(DispatchTest, NamedArgumentsBindByParameterName) {
  Variant r = callByName(obj, u"Echo", {named(u"ITEM", Variant(u"x")), named(u"Text", Variant(5))});
  EXPECT_EQ(r.array()->at(0), Variant(u"5"));
  EXPECT_EQ(r.array()->at(3), Variant(u"x"));
  EXPECT_EQ(failureOf([&] { callByName(obj, u"Echo", {named(u"Nope", Variant(1))}); }).code(),
            hr::unknownName);
}

TEST_F(DispatchTest, ArgumentAndResultCoercionErrors) {
  EXPECT_EQ(failureOf([&] { callByName(obj, u"Round", {1.0, u"abc"}); }).number(), err::typeMismatch);
  EXPECT_EQ(failureOf([&] { callByName(obj, u"Next", {40000.0}); }).number(), err::overflow);
  EXPECT_EQ(failureOf([&] { callByName(obj, u"Next", {32767}); }).number(), err::overflow);
  EXPECT_EQ(callByName(obj, u"Next", {u"41"}), Variant(std::int16_t{42}));
  EXPECT_EQ(failureOf([&] { callByName(obj, u"Next"); }).code(), hr::paramNotOptional);
  EXPECT_EQ(failureOf([&] { callByName(obj, u"Next", {1, 2}); }).code(), hr::badParamCount);
}

TEST_F(DispatchTest, UnknownMembersAreNotFound) {
  std::vector<Argument> none;
  for (DispId id : {0x60030049, 0x6003004A, 0x7fffffff}) {
    Error e = failureOf([&] { obj->invoke(id, InvokeKind::Method, none); });
    EXPECT_EQ(e.code(), hr::memberNotFound) << id;
  }
  EXPECT_EQ(failureOf([&] { callByName(obj, u"SwapCaseChar"); }).code(), hr::unknownName);
  EXPECT_EQ(failureOf([&] { callByName(nullptr, u"Round"); }).number(), err::objectNotSet);
}

TEST_F(DispatchTest, PropertiesGetAndPutUnderOneName) {
  putProperty(obj, u"value", u"2.5");
  EXPECT_EQ(calc->value, 2.5);
  EXPECT_EQ(getProperty(obj, u"Value"), Variant(2.5));
  EXPECT_EQ(callByName(obj, u"Value"), Variant(2.5));  // a read as a method call
}

TEST_F(DispatchTest, HostErrorsKeepTheirSourceAndMissingHandlersAreNotImplemented) {
  Error host = failureOf([&] { callByName(obj, u"Raise"); });
  EXPECT_EQ(host.code(), hresult(0x80200001));
  EXPECT_EQ(host.source(), u"Host");
  EXPECT_EQ(host.interfaceId(), calcIid);
  Error missing = failureOf([&] { callByName(obj, u"NotYet"); });
  EXPECT_EQ(missing.code(), hr::notImplemented);
  EXPECT_EQ(missing.description(), u"NotYet is not implemented");
  EXPECT_EQ(missing.source(), u"Test.Calc");
}

TEST_F(DispatchTest, AnInstanceReleasedDuringItsCallLivesToTheEnd) {
  calc->onDrop = [this] {
    calc = nullptr;
    obj = nullptr;  // the caller's last reference goes while the method runs
  };
  Dispatch* raw = obj.get();
  raw->invoke(0x60030005, InvokeKind::Method, std::span<Argument>());
  EXPECT_EQ(alive, 0);
}

TEST_F(DispatchTest, TypeInfoAndQueries) {
  EXPECT_EQ(obj->typeInfo().methods.size(), std::size(calcMethods));
  EXPECT_EQ(query<Dispatch>(query<Unknown>(obj)), obj);
  EXPECT_TRUE(query<Dispatch>(obj.get()) != nullptr);
  std::vector<std::u16string> names{u"echo", u"flag", u"ITEM"};
  EXPECT_EQ(obj->idsOfNames(names), (std::vector<DispId>{0x60030001, 1, 3}));
}

}  // namespace
