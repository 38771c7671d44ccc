// The release-17 library as the running host loads it: created by its programmatic
// identifier, it reaches whichever drawing is active at each call through its host binding.
#include "session_fixture.h"

#include "automation/create_object.h"
#include "automation/dispatch.h"
#include "automation/server_exports.h"

#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace dravix::host::session::testing {
namespace {

using automation::Variant;

// The host outlives the library, as a real one does: the library's per-thread HostApp keeps
// the first application it was given, so one host serves every test of the suite.
struct LibraryInHost : ::testing::Test {
    static inline ScriptedInput input;
    static inline Transcript out;
    static inline std::unique_ptr<Host> running;
    static inline std::filesystem::path home;
    Host& host = *running;
    automation::Ref<api::AcadApplication> app = running->application();

    static void SetUpTestSuite() {
        char pattern[] = "/tmp/dravix-library-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        home = pattern;
        ::setenv("DRAVIX_HOME", pattern, 1);
        running = std::make_unique<Host>(HostOptions{17, 2008}, input, out);
        void* library = ::dlopen(DRAVIX_LIBRARY_DIR "/Dravix2007.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << ::dlerror();
        auto registerServer = reinterpret_cast<automation::DllRegisterServerFn>(::dlsym(library, "DllRegisterServer"));
        ASSERT_NE(registerServer, nullptr);
        ASSERT_EQ(registerServer(), 0);
    }
    static void TearDownTestSuite() {
        running.reset();
        std::filesystem::remove_all(home);
    }
    void TearDown() override {
        auto docs = app->Documents();
        while (docs->Count() > 0) docs->Item(Variant(std::int32_t{0}))->Close(Variant(false), Variant());
    }
    std::int16_t count(const automation::Ref<automation::Dispatch>& obj, const char16_t* type) {
        return *automation::callByName(obj, u"GetNType", {Variant(type)}).integer();
    }
};

TEST_F(LibraryInHost, ReachesTheActiveDrawingAtEachCall) {
    auto obj = automation::createObject(u"DravixMenu.Dravix17");
    ASSERT_TRUE(obj);
    // No drawing open: the host's own error reaches the caller.
    try {
        count(obj, u"T");
        ADD_FAILURE() << "no failure without a drawing";
    } catch (const automation::Error& e) {
        EXPECT_TRUE(api::isHostFailure(e, api::HostFailure::NoDocument)) << automation::utf8(e.description());
    }
    auto small = host.open(fixture("small.dxf"));  // one text, one line
    EXPECT_EQ(count(obj, u"T"), 1);
    host.open(fixture("commands.dxf"));  // a line, a circle, a dimension; no text
    EXPECT_EQ(count(obj, u"T"), 0);
    EXPECT_EQ(count(obj, u"C"), 1);
    app->setActiveDocument(small);
    EXPECT_EQ(count(obj, u"T"), 1);
    // A second instance shares the host binding.
    auto other = automation::createObject(u"DravixMenu.Dravix17");
    EXPECT_EQ(count(other, u"L"), 1);
}

// While the library waits it yields to the host, whose pending work may call the library
// again, here through the very instance that waits.
TEST_F(LibraryInHost, AWaitRunsTheHostsWorkWhichMayCallTheLibrary) {
    auto obj = automation::createObject(u"DravixMenu.Dravix17");
    ASSERT_TRUE(obj);
    host.open(fixture("small.dxf"));
    std::optional<std::int16_t> counted;
    host.post([&] { counted = count(obj, u"T"); });
    Variant wait(std::int32_t{30});
    automation::callByName(obj, u"SlowDown", {automation::byRef(wait)});
    EXPECT_EQ(counted, std::optional<std::int16_t>(1));
}

}  // namespace
}  // namespace dravix::host::session::testing
