#include "session_fixture.h"

#include "automation/create_object.h"
#include "host/commands/answers.h"
#include "host/session/releases.h"

#include <filesystem>

namespace api = dravix::host::api;
namespace session = dravix::host::session;
using api::HostFailure;
using dravix::automation::Error;
using dravix::automation::Variant;
using session::testing::expectFailure;
using session::testing::SessionTest;

namespace {

const std::u16string kSmall = session::testing::fixture("small.dxf");

TEST_F(SessionTest, ApplicationBeforeAnyDrawing) {
    EXPECT_EQ(app->Application(), app);
    EXPECT_EQ(app->Caption(), u"Dravix Host 2008");
    expectFailure(HostFailure::NoDocument, [&] { app->ActiveDocument(); });
    // Creating the release's application class inside the running host gives the host itself.
    const auto clsid = session::findRelease(17)->applicationClass;
    auto created = dravix::automation::createObject(clsid);
    ASSERT_TRUE(created);
    namespace automation = dravix::automation;
    EXPECT_EQ(automation::query<automation::Unknown>(created).get(), automation::query<automation::Unknown>(app).get());
    EXPECT_FALSE(automation::runningObject(session::findRelease(16)->applicationClass));
}

TEST_F(SessionTest, OpenAndLookUpByHandle) {
    auto doc = host.open(kSmall);
    EXPECT_EQ(app->Documents()->Count(), 1);
    EXPECT_EQ(app->ActiveDocument()->Name(), u"small.dxf");
    auto text = api::as<api::AcadText>(doc->HandleToObject(u"1A"));
    EXPECT_EQ(text->TextString(), u"Door D1");
    EXPECT_EQ(text->ObjectName(), u"AcDbText");
    expectFailure(HostFailure::UnknownHandle, [&] { doc->HandleToObject(u"FFFF"); });
    try {
        api::as<api::AcadLine>(doc->HandleToObject(u"1A"));
        ADD_FAILURE() << "a text taken as a line";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), dravix::automation::hresult(0x800A000D));  // type mismatch
    }
    expectFailure(HostFailure::AlreadyOpen, [&] { host.open(kSmall); });
    expectFailure(HostFailure::FileNotFound, [&] { host.open(u"/nonexistent/x.dxf"); });
}

TEST_F(SessionTest, StrictEntityProperties) {
    auto doc = host.open(kSmall);
    auto text = api::as<api::AcadText>(doc->HandleToObject(u"1A"));
    expectFailure(HostFailure::KeyNotFound, [&] { text->setLayer(u"Missing"); });
    expectFailure(HostFailure::InvalidValue, [&] { text->setColor(257); });
    expectFailure(HostFailure::InvalidValue, [&] { text->setLinetypeScale(0); });
    text->setColor(3);
    EXPECT_EQ(text->Color(), 3);
    auto line = api::as<api::AcadLine>(doc->HandleToObject(u"1B"));
    EXPECT_DOUBLE_EQ(line->Length(), 5.0);
    expectFailure(HostFailure::LockedLayer, [&] { line->Delete(); });
    text->Delete();
    expectFailure(HostFailure::UnknownHandle, [&] { doc->HandleToObject(u"1A"); });
}

TEST_F(SessionTest, QuestionsAnsweredByScript) {
    auto doc = host.open(kSmall);
    auto util = doc->Utility();
    input.push(u"l");
    util->InitializeUserInput(1, u"L T");
    EXPECT_EQ(util->GetKeyword(Variant(u"\r\nWhich? ")), u"L");
    input.push(u"");
    EXPECT_EQ(util->GetKeyword(Variant(u"?")), u"");
    input.push(u"12.5");
    EXPECT_DOUBLE_EQ(util->GetReal(Variant(u"\r\nAngle: ")), 12.5);
    input.push(u"1A");
    api::Ref<api::AcadObject> picked;
    Variant at;
    util->GetEntity(picked, at, Variant(u"\r\nSelect "));
    EXPECT_EQ(picked->Handle(), u"1A");
    input.push(session::Answer::escape());
    expectFailure(HostFailure::Cancelled, [&] { util->GetEntity(picked, at, Variant(u"x")); });
    input.push(u"");
    expectFailure(HostFailure::NothingPicked, [&] { util->GetEntity(picked, at, Variant(u"y")); });
    input.push(session::Answer::escape());
    expectFailure(HostFailure::Cancelled, [&] { util->GetPoint(Variant(), Variant(u"")); });
    util->Prompt(u"Autocad Ready.");
    EXPECT_EQ(out.text(), u"\r\nWhich? ?\r\nAngle: \r\nSelect xyAutocad Ready.");
}

TEST_F(SessionTest, SelectionSetsAndLayers) {
    auto doc = host.open(kSmall);
    auto sets = doc->SelectionSets();
    auto set = sets->Add(u"TEST_SSET7");
    expectFailure(HostFailure::DuplicateKey, [&] { sets->Add(u"TEST_SSET7"); });
    set->Select(4, Variant(), Variant(), Variant(), Variant());
    ASSERT_EQ(set->Count(), 1);
    EXPECT_EQ(set->Item(0)->Handle(), u"1B");
    sets->Item(Variant(u"TEST_SSET7"))->Delete();
    EXPECT_EQ(sets->Count(), 0);
    auto layers = doc->Layers();
    EXPECT_EQ(layers->Item(Variant(std::int32_t{0}))->Name(), u"0");
    auto notes = layers->Add(u"Notes");
    EXPECT_EQ(layers->Add(u"notes")->Name(), u"Notes");
    EXPECT_EQ(layers->Count(), 3);
}

TEST_F(SessionTest, SaveAsAddsTheExtensionAndCloseIsLogged) {
    auto dir = std::filesystem::temp_directory_path() / "dravix-session-test";
    std::filesystem::create_directories(dir);
    auto doc = host.open(kSmall);
    doc->SaveAs(dravix::automation::utf16((dir / "copy").string()), Variant(std::int32_t{1}), Variant());
    EXPECT_TRUE(std::filesystem::exists(dir / "copy.dxf"));
    EXPECT_EQ(doc->Name(), u"copy.dxf");
    doc->Close(Variant(false), Variant());
    EXPECT_EQ(app->Documents()->Count(), 0);
    auto closes = host.log().of(session::LogKind::Close);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].value, 0);
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace dravix::host::session::testing {
namespace {

TEST_F(SessionTest, APickByPointTakesTheEntityUnderIt) {
    auto doc = host.open(fixture("commands.dxf"));  // a line (0,0)-(10,0), a circle at (50,50)
    struct Case {
        const char16_t* answer;
        const char16_t* picked;  // nullptr: nothing
    } cases[] = {
        {u"0,0", u"AcDbLine"},      // its start point
        {u"5,0,0", u"AcDbLine"},    // on it
        {u"50,54", u"AcDbCircle"},  // inside the circle's box
        {u"500,500", nullptr},
    };
    auto util = doc->Utility();
    for (const auto& c : cases) {
        SCOPED_TRACE(automation::utf8(c.answer));
        input.push(c.answer);
        automation::Ref<api::AcadObject> picked;
        Variant at;
        if (!c.picked) {
            expectFailure(api::HostFailure::NothingPicked, [&] { util->GetEntity(picked, at, Variant(u"")); });
            continue;
        }
        util->GetEntity(picked, at, Variant(u""));
        EXPECT_EQ(picked->ObjectName(), c.picked);
        EXPECT_EQ(at.doubles()->at(0), commands::readPoint(c.answer)->at(0));
    }
}

}  // namespace
}  // namespace dravix::host::session::testing

namespace dravix::host::session::testing {
namespace {

TEST_F(SessionTest, ARenamedLayerKeepsWhatLiesOnIt) {
    auto doc = host.open(fixture("purge.dxf"));  // a line and the block head of none on "Walls"
    auto layers = doc->Layers();
    auto walls = layers->Item(Variant(u"walls"));
    std::u16string line;
    for (const auto& e : api::each(doc->ModelSpace()->NewEnum()))
        if (e->Layer() == u"Walls") line = e->Handle();
    ASSERT_FALSE(line.empty());
    walls->setName(u"Exterior");
    EXPECT_EQ(api::as<api::AcadEntity>(doc->HandleToObject(line))->Layer(), u"Exterior");
    expectFailure(api::HostFailure::KeyNotFound, [&] { layers->Item(Variant(u"Walls")); });
    walls->setName(u"EXTERIOR");  // its own name in another case
    EXPECT_EQ(api::as<api::AcadEntity>(doc->HandleToObject(line))->Layer(), u"EXTERIOR");
    expectFailure(api::HostFailure::DuplicateKey, [&] { walls->setName(u"empty"); });
    for (const char16_t* bad : {u"", u"a|b", u"x*"})
        expectFailure(api::HostFailure::InvalidValue, [&] { walls->setName(bad); });
    expectFailure(api::HostFailure::InvalidValue, [&] { layers->Item(Variant(std::int32_t{0}))->setName(u"Zero"); });
    EXPECT_EQ(walls->Name(), u"EXTERIOR");
}

}  // namespace
}  // namespace dravix::host::session::testing

namespace dravix::host::session::testing {
namespace {

TEST_F(SessionTest, SelectionSetsByNameAndIndexAndTheLastEntityAdded) {
    auto doc = host.open(fixture("commands.dxf"));
    auto sets = doc->SelectionSets();
    sets->Add(u"TEST_SSET2");
    auto set = sets->Add(u"TEST_SSET7");
    EXPECT_EQ(sets->Item(Variant(std::int32_t{1}))->Name(), u"TEST_SSET7");
    expectFailure(api::HostFailure::KeyNotFound, [&] { sets->Item(Variant(std::int32_t{2})); });
    expectFailure(api::HostFailure::KeyNotFound, [&] { sets->Item(Variant(u"TEST_SSET12")); });
    expectFailure(api::HostFailure::InvalidValue, [&] { sets->Add(u""); });

    auto added = doc->ModelSpace()->AddLine(Variant::point(0, 0, 0), Variant::point(2, 2, 0));
    set->Select(4, Variant(), Variant(), Variant(), Variant());
    set->Update();
    ASSERT_EQ(set->Count(), 1);
    EXPECT_EQ(set->Item(0)->Handle(), added->Handle());
    expectFailure(api::HostFailure::NotSupported, [&] { set->Select(5, Variant(), Variant(), Variant(), Variant()); });
    expectFailure(api::HostFailure::NotSupported,
                  [&] { set->Select(4, Variant(), Variant(), Variant(std::int16_t{0}), Variant(u"LINE")); });
    // A member deleted from the drawing leaves the set.
    added->Delete();
    EXPECT_EQ(set->Count(), 0);
    set->Delete();
    EXPECT_EQ(sets->Count(), 1);
    sets->Add(u"TEST_SSET7");  // the name is free again
}

TEST_F(SessionTest, LayersColourAndLock) {
    auto doc = host.open(fixture("small.dxf"));  // "0" and the locked "Locked", colour 1
    auto layers = doc->Layers();
    auto locked = layers->Item(Variant(std::int32_t{1}));
    EXPECT_EQ(locked->Name(), u"Locked");
    EXPECT_TRUE(locked->Lock());
    EXPECT_EQ(locked->Color(), 1);
    locked->setColor(5);
    EXPECT_EQ(layers->Item(Variant(u"LOCKED"))->Color(), 5);
    for (std::int32_t bad : {0, 256, -1})
        expectFailure(api::HostFailure::InvalidValue, [&] { locked->setColor(bad); });
    locked->setLock(false);
    api::as<api::AcadEntity>(doc->HandleToObject(u"1B"))->setColor(2);  // its line may change now
    expectFailure(api::HostFailure::KeyNotFound, [&] { layers->Item(Variant(std::int32_t{2})); });
    for (const char16_t* bad : {u"", u"a<b", u"x?"})
        expectFailure(api::HostFailure::InvalidValue, [&] { layers->Add(bad); });
    EXPECT_EQ(layers->Count(), 2);
}

}  // namespace
}  // namespace dravix::host::session::testing
