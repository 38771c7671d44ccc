// Unload_TB and Unload_Xref on a drawing whose external references are, in order, Site,
// ATB-01, Tb2 and BaseRef, after an ordinary block named Refs-local.
#include "documents_fixture.h"

namespace dravix::documents::testing {
namespace {

struct XrefToggles : ::testing::Test {
    // The drawing and the files its references name, in a folder of their own.
    static Ref<api::AcadDocument> openXrefs(Hosted& h) {
        for (auto name : {"site.dxf", "atb-01.dxf", "tb2.dxf", "baseref.dxf"}) h.copy("plan.dxf", std::string("x/") + name);
        auto doc = h.open(h.copy("xrefs.dxf", "x/xrefs.dxf"));
        h.host.log().clear();
        return doc;
    }
    static std::vector<std::string> toggled(const Hosted& h) {
        std::vector<std::string> out;
        for (const auto& line : h.journal())
            if (line.starts_with("Unload ") || line.starts_with("Reload ")) out.push_back(line);
        return out;
    }
};

TEST_F(XrefToggles, EachCallSwitchesTheFirstMatchingReference) {
    onOwnThread([] {
        Hosted h;
        openXrefs(h);
        for (int i = 0; i < 3; ++i) h.call(u"Unload_TB");
        EXPECT_EQ(toggled(h), (std::vector<std::string>{"Unload ATB-01", "Reload ATB-01", "Unload ATB-01"}));
    });
}

TEST_F(XrefToggles, AnOrdinaryBlockIsPassedOverAndEachCommandHasItsOwnToggle) {
    onOwnThread([] {
        Hosted h;
        openXrefs(h);
        h.call(u"Unload_Xref");
        h.call(u"Unload_TB");
        h.call(u"Unload_Xref");
        EXPECT_EQ(toggled(h), (std::vector<std::string>{"Unload BaseRef", "Unload ATB-01", "Reload BaseRef"}));
    });
}

TEST_F(XrefToggles, TheToggleIsTheInstanceNotTheDrawing) {
    onOwnThread([] {
        Hosted h;
        // No reference bears the mark: nothing happens and the toggle stays.
        h.open(h.copy("plan.dxf", "plain.dxf"));
        h.call(u"Unload_TB");
        auto doc = openXrefs(h);
        h.call(u"Unload_TB");
        // Reloaded by the user meanwhile: the next call still asks for a reload.
        h.host.log().clear();
        doc->Blocks()->Item(Variant(u"ATB-01"))->Reload();
        h.host.log().clear();
        h.call(u"Unload_TB");
        // A second instance starts again at false.
        auto other = h.cls.createInstance();
        automation::callByName(other, u"Unload_TB");
        EXPECT_EQ(toggled(h), (std::vector<std::string>{"Reload ATB-01", "Unload ATB-01"}));
    });
}

TEST_F(XrefToggles, TheToggleChangesBeforeTheHostIsAsked) {
    onOwnThread([] {
        Hosted h;
        openXrefs(h);
        fs::remove(h.at("x/atb-01.dxf"));
        h.call(u"Unload_TB");
        // The reference's file is gone: the reload fails and its error reaches the caller ...
        const auto e = h.error(u"Unload_TB");
        ASSERT_TRUE(e);
        EXPECT_TRUE(api::isHostFailure(*e, api::HostFailure::FileNotFound)) << e->what();
        // ... but the toggle had turned already, so the next call unloads.
        h.call(u"Unload_TB");
        EXPECT_EQ(toggled(h), (std::vector<std::string>{"Unload ATB-01", "Unload ATB-01"}));
    });
}

}  // namespace
}  // namespace dravix::documents::testing
