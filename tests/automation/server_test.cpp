#include <gtest/gtest.h>

#include "failure.h"

#include <dlfcn.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "automation/create_object.h"
#include "automation/registry.h"
#include "automation/server_exports.h"

using namespace dravix::automation;

namespace {

constexpr Guid echoClsid = Guid::from("{33333333-0000-0000-0000-000000000001}");

// The test server's exports, looked up as a registering tool would.
struct Server {
  void* handle = dlopen(DRAVIX_TEST_SERVER, RTLD_NOW | RTLD_LOCAL);
  template <class Fn>
  Fn get(const char* name) const {
    return reinterpret_cast<Fn>(dlsym(handle, name));
  }
};

class ServerTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(server.handle, nullptr) << dlerror();
    ASSERT_EQ(server.get<DllRegisterServerFn>("DllRegisterServer")(), hr::ok);
  }
  void TearDown() override { server.get<DllUnregisterServerFn>("DllUnregisterServer")(); }
  Server server;
};

TEST_F(ServerTest, RegistrationNamesTheServerAndItsTypeLibrary) {
  Registry reg;
  auto cls = reg.findClass(echoClsid);
  ASSERT_TRUE(cls);
  EXPECT_EQ(cls->progId, "DravixTest.Echo");
  EXPECT_EQ(cls->threadingModel, "Apartment");
  EXPECT_EQ(cls->version, "1.0");
  EXPECT_EQ(std::filesystem::canonical(cls->server), std::filesystem::canonical(DRAVIX_TEST_SERVER));
  EXPECT_EQ(reg.clsidFromProgId("dravixtest.echo"), echoClsid);
  auto lib = reg.findTypeLib(cls->typeLib);
  ASSERT_TRUE(lib);
  EXPECT_EQ(lib->name, "DravixTest");
}

TEST_F(ServerTest, CreatesByProgIdAndClassIdThroughTheLoader) {
  for (auto obj : {createObject(u"DravixTest.Echo"), createObject(echoClsid)}) {
    ASSERT_TRUE(obj);
    Variant n = 4.0;
    EXPECT_EQ(callByName(obj, u"twice", {byRef(n)}), Variant(5.0));
    EXPECT_EQ(n, Variant(8.0));
    EXPECT_EQ(obj->typeInfo().methods.front().name, "Twice");
    Error e = failureOf([&] { callByName(obj, u"Fail"); });
    EXPECT_EQ(e.code(), hresult(0x800A0005));
    EXPECT_EQ(e.source(), u"DravixTest.Echo");
  }
  auto canUnload = server.get<DllCanUnloadNowFn>("DllCanUnloadNow");
  EXPECT_EQ(canUnload(), hr::ok);
  {
    auto held = createObject(u"DravixTest.Echo");
    EXPECT_EQ(canUnload(), hr::falseResult);
  }
  EXPECT_EQ(canUnload(), hr::ok);
}

TEST_F(ServerTest, RefusesOtherClassesAndUnregisteredNames) {
  void* out = reinterpret_cast<void*>(1);
  Guid other = Guid::from("{33333333-0000-0000-0000-0000000000FF}");
  EXPECT_EQ(server.get<DllGetClassObjectFn>("DllGetClassObject")(&other, &ClassFactory::iid, &out),
            hr::classNotAvailable);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(failureOf([] { createObject(u"DravixTest.Nothing"); }).number(), err::cannotCreate);
  server.get<DllUnregisterServerFn>("DllUnregisterServer")();
  EXPECT_FALSE(Registry().findClass(echoClsid));
  EXPECT_FALSE(Registry().clsidFromProgId("DravixTest.Echo"));
  EXPECT_EQ(failureOf([] { createObject(u"DravixTest.Echo"); }).code(), hresult(0x800A01AD));
}

TEST_F(ServerTest, ARunningObjectAnswersForItsClassOnItsThread) {
  auto running = createObject(u"DravixTest.Echo");
  {
    RunningObjectScope scope(echoClsid, query<Unknown>(running));
    EXPECT_EQ(createObject(u"DravixTest.Echo"), running);
    std::thread([&] { EXPECT_NE(runningObject(echoClsid), query<Unknown>(running)); }).join();
  }
  EXPECT_NE(createObject(u"DravixTest.Echo"), running);
}

}  // namespace
