// Drawings written by the CAD host itself, read from the shared fixtures when they are there.
#include "session_fixture.h"

#include <cstdlib>

namespace dravix::host::session::testing {
namespace {

using api::HostFailure;
using automation::Variant;

// The shared folder beside the repository, or where DRAVIX_SHARED says.
std::filesystem::path foreign() {
    const char* shared = std::getenv("DRAVIX_SHARED");
    return std::filesystem::path(shared && *shared ? shared : DRAVIX_SOURCE_DIR "/../shared") / "fixtures" / "foreign";
}

struct ForeignTest : SessionTest {
    void SetUp() override {
        if (!std::filesystem::is_directory(foreign()))
            GTEST_SKIP() << "skipped: no foreign drawings at " << foreign() << " (DRAVIX_SHARED)";
    }
    std::u16string file(const char* rel) { return automation::utf16((foreign() / rel).string()); }
};

TEST_F(ForeignTest, EveryModelSpaceObjectIsFoundAgainByItsHandle) {
    for (const char* name : {"dxf/example_r12.dxf", "dxf/example_r14.dxf", "dxf/example_2007.dxf", "dxf/example_2018.dxf"}) {
        SCOPED_TRACE(name);
        auto doc = app->Documents()->Open(file(name), Variant(true), Variant());
        int n = 0;
        for (const auto& e : api::each(doc->ModelSpace()->NewEnum())) {
            auto again = doc->HandleToObject(e->Handle());
            EXPECT_EQ(again->ObjectName(), e->ObjectName());
            ++n;
        }
        EXPECT_GE(n, 60);
        EXPECT_EQ(doc->Layers()->Item(Variant(std::int32_t{0}))->Name(), u"0");
        app->ZoomExtents();
        doc->Close(Variant(false), Variant());
    }
}

TEST_F(ForeignTest, DrawingFilesOfTheHostsOwnFormatAreRefusedPlainly) {
    expectFailure(HostFailure::NotADrawing, [&] { host.open(file("dwg/Line-2018.dwg")); });
    EXPECT_EQ(app->Documents()->Count(), 0);
}

}  // namespace
}  // namespace dravix::host::session::testing
