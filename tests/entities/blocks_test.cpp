// Blocks and layouts: external references unload and reload their file; paper layouts are
// deleted while a walk over the layouts goes on, and the drawing keeps one paper space.
#include "entity_fixture.h"

#include "host/api/host_errors.h"

#include <vector>

namespace dravix::test {
namespace {

using host::session::LogKind;

struct BlocksTest : ::testing::Test {
    host::session::ScriptedInput input;
    host::session::Transcript out;
    host::session::Host host{{17, 2008}, input, out};
    api::Ref<api::AcadDocument> doc = host.open(u"" DRAVIX_ENTITY_FIXTURES "/blocks.dxf");

    api::Ref<api::AcadBlock> block(const char16_t* name) {
        for (const auto& b : api::each(doc->Blocks()->NewEnum()))
            if (b->Name() == name) return b;
        throw std::runtime_error("no such block");
    }
};

template <class F>
bool failsWith(api::HostFailure f, F&& body) {
    try {
        body();
    } catch (const Error& e) {
        return api::isHostFailure(e, f);
    }
    return false;
}

TEST_F(BlocksTest, ExternalReferencesUnloadAndReload) {
    EXPECT_TRUE(block(u"SiteRef")->IsXRef());
    EXPECT_TRUE(block(u"TitleBlock")->IsXRef());
    EXPECT_FALSE(block(u"Plain")->IsXRef());
    block(u"SiteRef")->Unload();
    block(u"SiteRef")->Reload();
    auto log = host.log().entries();
    ASSERT_EQ(log.size(), 3u);  // the open, then the two
    EXPECT_EQ(log[1], (host::session::LogEntry{LogKind::Unload, u"SiteRef", 0}));
    EXPECT_EQ(log[2], (host::session::LogEntry{LogKind::Reload, u"SiteRef", 0}));
    // Its file is neither at its own path nor beside the drawing.
    EXPECT_TRUE(failsWith(api::HostFailure::FileNotFound, [&] { block(u"TitleBlock")->Reload(); }));
    EXPECT_TRUE(failsWith(api::HostFailure::InvalidValue, [&] { block(u"Plain")->Unload(); }));
}

TEST_F(BlocksTest, PaperLayoutsAreDeletedDuringTheWalk) {
    std::vector<std::u16string> met;
    for (const auto& layout : api::each(doc->Layouts()->NewEnum())) {
        met.push_back(layout->Name());
        if (layout->Name() == u"Layout1") {
            layout->Delete();
            EXPECT_TRUE(failsWith(api::HostFailure::InvalidValue, [&] { doc->Layouts()->Item(Variant(u"Model"))->Delete(); }));
        }
        if (layout->Name() == u"Sheet2") layout->Delete();
    }
    EXPECT_EQ(met, (std::vector<std::u16string>{u"Model", u"Layout1", u"Sheet2", u"Sheet3"}));
    EXPECT_EQ(doc->Layouts()->Count(), 2);
    // The drawing keeps a paper space: the last paper layout leaves an empty default one.
    doc->Layouts()->Item(Variant(u"Sheet3"))->Delete();
    std::vector<std::u16string> left;
    for (const auto& layout : api::each(doc->Layouts()->NewEnum())) left.push_back(layout->Name());
    EXPECT_EQ(left, (std::vector<std::u16string>{u"Model", u"Layout1"}));

    if (!haveEzdxf()) GTEST_SKIP() << kPython << " has no ezdxf (python3-ezdxf not installed)";
    TempDir dir("dravix-layouts");
    nlohmann::json seen = savedAndSeenByEzdxf(*doc, dir, "layouts.dxf");
}

}  // namespace
}  // namespace dravix::test
