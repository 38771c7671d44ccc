// The application's view, its yield to pending work, process starts, and window selection.
#include "session_fixture.h"

#include "automation/create_object.h"
#include "host/session/releases.h"
#include "platform/message_pump.h"
#include "platform/process.h"

#include <stdexcept>

namespace dravix::host::session::testing {
namespace {

using api::HostFailure;
using automation::Variant;

// Each release answers for its own application class alone, its caption ending in its year.
TEST(HostReleases, EachRegistersItsOwnApplicationClass) {
    struct Case {
        int release;
        std::optional<int> year;
        const char16_t* caption;
    } cases[] = {
        {16, {}, u"Dravix Host 2004"},
        {17, {}, u"Dravix Host 2007"},
        {18, {}, u"Dravix Host 2011"},
        {19, 2013, u"Dravix Host 2013"},
        {18, 2012, u"Dravix Host 2012"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.release);
        ScriptedInput input;
        Transcript out;
        Host host({c.release, c.year}, input, out);
        EXPECT_EQ(host.application()->Caption(), c.caption);
        for (const auto& r : hostReleases()) {
            auto running = automation::runningObject(r.applicationClass);
            if (r.release != c.release) {
                EXPECT_FALSE(running) << r.release;
                continue;
            }
            auto created = automation::createObject(r.applicationClass);
            ASSERT_TRUE(created);
            EXPECT_EQ(automation::query<automation::Unknown>(created).get(),
                      automation::query<automation::Unknown>(host.application()).get());
        }
    }
    for (const auto& r : hostReleases()) EXPECT_FALSE(automation::runningObject(r.applicationClass)) << "after the host";
    ScriptedInput input;
    Transcript out;
    EXPECT_THROW(Host({15, {}}, input, out), std::invalid_argument);
}

TEST_F(SessionTest, ZoomsNeedADrawingAndAreLogged) {
    expectFailure(HostFailure::NoDocument, [&] { app->ZoomExtents(); });
    host.open(fixture("commands.dxf"));
    app->ZoomWindow(Variant::point(-2.5, 1, 0), Variant::point(50000010, 40, 0));
    app->ZoomExtents();
    expectFailure(HostFailure::InvalidValue, [&] { app->ZoomWindow(Variant(u"0,0"), Variant::point(1, 1, 0)); });
    auto windows = host.log().of(LogKind::ZoomWindow);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].text, u"-2.5,1 50000010,40");
    EXPECT_EQ(host.log().of(LogKind::ZoomExtents).size(), 1u);
}

TEST_F(SessionTest, AYieldRunsThePendingWorkWhichMayCallBack) {
    host.open(fixture("small.dxf"));
    int runs = 0;
    host.post([&] {
        ++runs;
        app->ActiveDocument()->Utility()->Prompt(u"from the host");
        host.post([&] { ++runs; });  // waits for the next yield
        platform::yieldToHost();     // a yield inside the work runs what it posted
    });
    platform::yieldToHost();
    EXPECT_EQ(runs, 2);
    platform::yieldToHost();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(out.text(), u"from the host");
}

struct Started final : platform::ProcessLauncher {
    std::vector<std::vector<std::string>> runs;
    platform::LaunchResult launch(const std::vector<std::string>& argv) override {
        runs.push_back(argv);
        return {true, {}};
    }
};

TEST(HostProcesses, StartsAreRecordedAndHandedOn) {
    ScriptedInput input;
    Transcript out;
    Started next;
    HostOptions options;
    options.launcher = &next;
    {
        Host host(options, input, out);
        EXPECT_TRUE(platform::startProcess({"explorer", "/home/u/My Plans"}));
        auto starts = host.log().of(LogKind::Process);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].text, u"explorer /home/u/My Plans");
    }
    ASSERT_EQ(next.runs.size(), 1u);
    EXPECT_EQ(next.runs[0], (std::vector<std::string>{"explorer", "/home/u/My Plans"}));
    // With the host gone the thread's own launcher is back.
    EXPECT_FALSE(platform::startProcess({"dravix-no-such-program"}));
}

std::vector<std::u16string> members(const automation::Ref<api::AcadSelectionSet>& set) {
    std::vector<std::u16string> out;
    for (std::int32_t i = 0; i < set->Count(); ++i) out.push_back(set->Item(i)->ObjectName());
    return out;
}

Variant polygon(std::initializer_list<double> xyz) { return Variant(std::vector<double>(xyz)); }

TEST_F(SessionTest, WindowPolygonSelectsWhatLiesWhollyInside) {
    // commands.dxf: a line (0,0)-(10,0), a circle of radius 5 at (50,50), a dimension.
    auto doc = host.open(fixture("commands.dxf"));
    struct Case {
        const char* what;
        Variant points;
        std::vector<std::u16string> selected;
    } cases[] = {
        {"around the line", polygon({-1, -1, 0, 11, -1, 0, 11, 1, 0, -1, 1, 0}), {u"AcDbLine"}},
        {"around the circle, clockwise", polygon({44, 44, 0, 44, 56, 0, 56, 56, 0, 56, 44, 0}), {u"AcDbCircle"}},
        {"half the line", polygon({-1, -1, 0, 5, -1, 0, 5, 1, 0, -1, 1, 0}), {}},
        {"a triangle over the line", polygon({-1, -1, 0, 30, -1, 0, -1, 30, 0}), {u"AcDbLine"}},
        {"half the circle", polygon({44, 44, 0, 50, 44, 0, 50, 56, 0, 44, 56, 0}), {}},
        {"around the dimension, far off", polygon({-5, 5, 0, 40, 5, 0, 40, 30, 0, -5, 30, 0}), {u"AcDbRotatedDimension"}},
    };
    auto sets = doc->SelectionSets();
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto set = sets->Add(u"TEST_SSET2");
        set->SelectByPolygon(6, c.points, Variant(), Variant());
        set->Update();
        EXPECT_EQ(members(set), c.selected);
        sets->Item(Variant(u"TEST_SSET2"))->Delete();
    }
    auto set = sets->Add(u"TEST_SSET2");
    expectFailure(HostFailure::NotSupported, [&] { set->SelectByPolygon(7, cases[0].points, Variant(), Variant()); });
    expectFailure(HostFailure::InvalidValue, [&] { set->SelectByPolygon(6, polygon({0, 0, 0, 1, 1, 0}), Variant(), Variant()); });
    expectFailure(HostFailure::InvalidValue, [&] { set->SelectByPolygon(6, polygon({0, 0, 0, 1, 1, 0, 1, 0}), Variant(), Variant()); });
    set->Delete();
    expectFailure(HostFailure::ObjectErased, [&] { set->Count(); });
    EXPECT_EQ(sets->Count(), 0);
}

TEST_F(SessionTest, OnScreenSelectionIsAnsweredByTheInput) {
    auto doc = host.open(fixture("commands.dxf"));
    auto set = doc->SelectionSets()->Add(u"TEST_SSET12");
    for (auto a : {u"33", u"50,54", u"33", u"FFFF", u"500,500", u""}) input.push(a);  // the circle by a point
    set->SelectOnScreen(Variant(), Variant());
    EXPECT_EQ(members(set), (std::vector<std::u16string>{u"AcDbLine", u"AcDbCircle"}));
    // Esc after picks: all or nothing, the set stays as it was.
    input.push(u"FFFF");
    input.push(u"35");
    input.push(Answer::escape());
    expectFailure(HostFailure::Cancelled, [&] { set->SelectOnScreen(Variant(), Variant()); });
    EXPECT_EQ(set->Count(), 2);
    expectFailure(HostFailure::KeyNotFound, [&] { set->Item(2); });
}

TEST_F(SessionTest, PicksAreMadeInTheActiveLayout) {
    auto doc = host.open(fixture("commands.dxf"));
    auto paper = doc->Blocks()->Item(Variant(u"*Paper_Space"));
    auto sheetLine = paper->AddLine(Variant::point(0, 0, 0), Variant::point(5, 5, 0));
    auto util = doc->Utility();
    automation::Ref<api::AcadObject> picked;
    Variant at;
    input.push(sheetLine->Handle());
    expectFailure(HostFailure::NothingPicked, [&] { util->GetEntity(picked, at, Variant(u"")); });
    doc->setActiveLayout(doc->Layouts()->Item(Variant(u"Layout1")));
    input.push(sheetLine->Handle());
    util->GetEntity(picked, at, Variant(u""));
    EXPECT_EQ(picked->Handle(), sheetLine->Handle());
    input.push(u"33");  // the model-space line
    expectFailure(HostFailure::NothingPicked, [&] { util->GetEntity(picked, at, Variant(u"")); });
}

}  // namespace
}  // namespace dravix::host::session::testing

namespace dravix::host::session::testing {
namespace {

// Each layout keeps its own view: a zoom on a sheet leaves what model space shows as it was,
// and "Last" there is the newest entity model space's own view shows.
TEST_F(SessionTest, AZoomOnASheetLeavesTheModelView) {
    auto doc = host.open(fixture("commands.dxf"));  // a rotated dimension newest in model space
    std::u16string dim;
    for (const auto& e : api::each(doc->ModelSpace()->NewEnum())) dim = e->Handle();
    doc->Blocks()->Item(Variant(u"*Paper_Space"))->AddLine(Variant::point(1000, 1000, 0), Variant::point(1010, 1010, 0));
    auto layouts = doc->Layouts();
    app->ZoomWindow(Variant::point(5000, 5000, 0), Variant::point(5001, 5001, 0));  // on nothing
    doc->setActiveLayout(layouts->Item(Variant(u"Layout1")));
    app->ZoomExtents();
    doc->setActiveLayout(layouts->Item(Variant(u"Model")));
    doc->SendCommand(u"_explode\rL\r\r");
    EXPECT_EQ(doc->HandleToObject(dim)->ObjectName(), u"AcDbRotatedDimension");
    app->ZoomExtents();
    doc->SendCommand(u"_explode\rL\r\r");
    expectFailure(HostFailure::UnknownHandle, [&] { doc->HandleToObject(dim); });
}

}  // namespace
}  // namespace dravix::host::session::testing

namespace dravix::host::session::testing {
namespace {

// A library keeps the application it was given after the host has ended: what was handed out
// fails from then on, with the error a caller of a gone server gets.
TEST(HostEnded, WhatWasHandedOutFailsCleanly) {
    ScriptedInput input;
    Transcript out;
    automation::Ref<api::AcadApplication> app;
    automation::Ref<api::AcadDocuments> docs;
    automation::Ref<api::AcadEntity> entity;
    automation::Ref<api::AcadLayer> layer;
    {
        Host host({}, input, out);
        app = host.application();
        docs = app->Documents();
        auto doc = host.open(fixture("small.dxf"));
        entity = api::as<api::AcadEntity>(doc->HandleToObject(u"1A"));
        layer = doc->Layers()->Item(Variant(u"0"));
    }
    EXPECT_EQ(app->Application(), app);
    expectFailure(HostFailure::Disconnected, [&] { app->ActiveDocument(); });
    expectFailure(HostFailure::Disconnected, [&] { app->Caption(); });
    expectFailure(HostFailure::Disconnected, [&] { docs->Count(); });
    expectFailure(HostFailure::ObjectErased, [&] { entity->Application(); });
    expectFailure(HostFailure::ObjectErased, [&] { entity->Layer(); });
    expectFailure(HostFailure::ObjectErased, [&] { layer->Application(); });
}

}  // namespace
}  // namespace dravix::host::session::testing
