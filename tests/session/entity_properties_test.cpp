// The properties every entity shares: what the host accepts and refuses, locked layers, and
// the drawing's current properties on what model space adds.
#include "session_fixture.h"

#include "host/model/drawing.h"
#include "host/model/handle.h"

#include <cmath>

namespace dravix::host::session::testing {
namespace {

namespace fs = std::filesystem;
using api::HostFailure;
using automation::Ref;
using automation::Variant;

// purge.dxf: the layer "Walls", the loaded line type "USEDBYLINE", a line on "Walls" first.
struct PropertiesTest : SessionTest {
    Ref<api::AcadDocument> doc = host.open(fixture("purge.dxf"));
    Ref<api::AcadEntity> line = doc->ModelSpace()->Item(0);
};

TEST_F(PropertiesTest, SettersTakeWhatTheHostTakes) {
    using Set = void (*)(api::AcadEntity&);
    struct Case {
        const char* what;
        Set set;
        std::optional<HostFailure> failure;  // none: accepted
    } cases[] = {
        {"an existing layer", [](api::AcadEntity& e) { e.setLayer(u"0"); }, {}},
        {"a missing layer", [](api::AcadEntity& e) { e.setLayer(u"Missing"); }, HostFailure::KeyNotFound},
        {"a loaded line type", [](api::AcadEntity& e) { e.setLinetype(u"USEDBYLINE"); }, {}},
        {"by layer", [](api::AcadEntity& e) { e.setLinetype(u"BYLAYER"); }, {}},
        {"by block", [](api::AcadEntity& e) { e.setLinetype(u"byblock"); }, {}},
        {"a line type not loaded", [](api::AcadEntity& e) { e.setLinetype(u"DASHDOT"); }, HostFailure::KeyNotFound},
        {"scale 0.5", [](api::AcadEntity& e) { e.setLinetypeScale(0.5); }, {}},
        {"scale 0", [](api::AcadEntity& e) { e.setLinetypeScale(0); }, HostFailure::InvalidValue},
        {"scale -1", [](api::AcadEntity& e) { e.setLinetypeScale(-1); }, HostFailure::InvalidValue},
        {"scale NaN", [](api::AcadEntity& e) { e.setLinetypeScale(std::nan("")); }, HostFailure::InvalidValue},
        {"colour 0, by block", [](api::AcadEntity& e) { e.setColor(0); }, {}},
        {"colour 256, by layer", [](api::AcadEntity& e) { e.setColor(256); }, {}},
        {"colour -1", [](api::AcadEntity& e) { e.setColor(-1); }, HostFailure::InvalidValue},
        {"colour 257", [](api::AcadEntity& e) { e.setColor(257); }, HostFailure::InvalidValue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.failure)
            expectFailure(*c.failure, [&] { c.set(*line); });
        else
            EXPECT_NO_THROW(c.set(*line));
    }
    // What stands now is what the accepted calls left.
    EXPECT_EQ(line->Layer(), u"0");
    EXPECT_EQ(line->Linetype(), u"ByBlock");  // the table's spelling
    EXPECT_EQ(line->LinetypeScale(), 0.5);
    EXPECT_EQ(line->Color(), 256);
}

TEST_F(PropertiesTest, NamesAreKeptAsTheTableSpellsThem) {
    line->setLayer(u"WALLS");
    EXPECT_EQ(line->Layer(), u"Walls");
    line->setLinetype(u"usedbyline");
    EXPECT_EQ(line->Linetype(), u"USEDBYLINE");
}

TEST_F(PropertiesTest, ALockedLayerRefusesEveryChangeAndAllowsReading) {
    line->setColor(2);
    doc->Layers()->Item(Variant(u"Walls"))->setLock(true);
    using Change = void (*)(api::AcadEntity&);
    const Change changes[] = {
        [](api::AcadEntity& e) { e.setLayer(u"0"); },
        [](api::AcadEntity& e) { e.setColor(1); },
        [](api::AcadEntity& e) { e.setLinetype(u"ByLayer"); },
        [](api::AcadEntity& e) { e.setLinetypeScale(2); },
        [](api::AcadEntity& e) { e.setVisible(false); },
        [](api::AcadEntity& e) { e.Move(Variant::point(0, 0, 0), Variant::point(1, 0, 0)); },
        [](api::AcadEntity& e) { e.Delete(); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        expectFailure(HostFailure::LockedLayer, [&] { changes[i](*line); });
    }
    EXPECT_EQ(line->Layer(), u"Walls");
    EXPECT_EQ(line->Color(), 2);
    EXPECT_TRUE(line->Visible());
    line->Update();
    doc->Layers()->Item(Variant(u"Walls"))->setLock(false);
    line->setVisible(false);
    EXPECT_FALSE(line->Visible());
}

TEST_F(PropertiesTest, ADeletedEntityIsGoneByHandleAndAsAnObject) {
    const std::u16string handle = line->Handle();
    line->Delete();
    expectFailure(HostFailure::UnknownHandle, [&] { doc->HandleToObject(handle); });
    expectFailure(HostFailure::ObjectErased, [&] { line->Layer(); });
    expectFailure(HostFailure::ObjectErased, [&] { line->Delete(); });
}

// Each Add method, as the commands call it.
std::vector<std::pair<const char*, Ref<api::AcadEntity>>> addEach(const Ref<api::AcadModelSpace>& ms) {
    auto poly = ms->AddPolyline(Variant(std::vector<double>{0, 0, 0, 4, 0, 0, 4, 3, 0}));
    auto hatch = ms->AddHatch(0, u"ANSI31", false, Variant());
    return {
        {"line", ms->AddLine(Variant::point(0, 0, 0), Variant::point(1, 1, 0))},
        {"text", ms->AddText(u"T", Variant::point(0, 0, 0), 2.5)},
        {"circle", ms->AddCircle(Variant::point(0, 0, 0), 1)},
        {"polyline", poly},
        {"hatch", hatch},
        {"aligned dimension", ms->AddDimAligned(Variant::point(0, 0, 0), Variant::point(10, 0, 0), Variant::point(5, 5, 0))},
    };
}

TEST_F(PropertiesTest, AddedEntitiesTakeTheDrawingsDefaults) {
    for (const auto& [what, e] : addEach(doc->ModelSpace())) {
        SCOPED_TRACE(what);
        EXPECT_EQ(e->Layer(), u"0");
        EXPECT_EQ(e->Color(), 256);
        EXPECT_EQ(e->Linetype(), u"ByLayer");
        EXPECT_EQ(e->LinetypeScale(), 1);
    }
}

struct CurrentPropertiesTest : FolderTest {};

TEST_F(CurrentPropertiesTest, AddedEntitiesTakeTheCurrentProperties) {
    model::Drawing d = model::Drawing::read(std::string(DRAVIX_SESSION_FIXTURES) + "/purge.dxf");
    d.setHeader("$CLAYER", 8, "Walls");
    d.setHeader("$CECOLOR", 62, "3");
    d.setHeader("$CELTYPE", 6, "USEDBYLINE");
    d.setHeader("$CELTSCALE", 40, "2.5");
    const fs::path file = dir / "current.dxf";
    d.write(file, d.format());
    auto current = host.open(automation::utf16(file.string()));
    auto added = addEach(current->ModelSpace());
    for (const auto& [what, e] : added) {
        SCOPED_TRACE(what);
        EXPECT_EQ(e->Layer(), u"Walls");
        EXPECT_EQ(e->Color(), 3);
        EXPECT_EQ(e->Linetype(), u"USEDBYLINE");
        EXPECT_EQ(e->LinetypeScale(), 2.5);
    }
    // The polyline's vertices lie on its layer too.
    current->Save();
    model::Drawing back = model::Drawing::read(file);
    const auto head = back.byHandle(*model::parseHandle(automation::utf8(added[3].second->Handle())));
    int vertices = 0;
    for (auto id = back.next(head); id != model::kNone && back.record(id).type() == "VERTEX"; id = back.next(id)) {
        EXPECT_EQ(back.record(id).get(8), "Walls");
        ++vertices;
    }
    EXPECT_EQ(vertices, 3);
}

}  // namespace
}  // namespace dravix::host::session::testing
