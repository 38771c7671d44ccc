// Host objects called by member name, as the library's commands call them at run time: the
// same members and failures as the typed calls, by-reference outputs written back.
#include "session_fixture.h"

#include "automation/dispatch.h"

namespace dravix::host::session::testing {
namespace {

using api::HostFailure;
using automation::byRef;
using automation::callByName;
using automation::Dispatch;
using automation::getProperty;
using automation::putProperty;
using automation::Ref;
using automation::Variant;

struct LateBound : SessionTest {
    Ref<api::AcadDocument> doc = host.open(fixture("commands.dxf"));  // a line (0,0)-(10,0) first
    Ref<Dispatch> byName(const Ref<api::AcadObject>& obj) { return api::dispatchOf(obj); }
    Ref<Dispatch> firstEntity() { return byName(doc->ModelSpace()->Item(0)); }
};

TEST_F(LateBound, EntityMembersTheCommandsCallByName) {
    Ref<Dispatch> line = firstEntity();
    EXPECT_EQ(getProperty(line, u"ObjectName"), Variant(u"AcDbLine"));
    EXPECT_TRUE(callByName(line, u"update").isEmpty());  // names without regard to case
    doc->Layers()->Add(u"Walls");
    putProperty(line, u"Layer", Variant(u"Walls"));
    EXPECT_EQ(getProperty(line, u"Layer"), Variant(u"Walls"));
    putProperty(line, u"Color", Variant(std::int16_t{3}));
    EXPECT_EQ(getProperty(line, u"Color"), Variant(std::int32_t{3}));
    putProperty(line, u"Linetype", Variant(u"Continuous"));
    EXPECT_EQ(getProperty(line, u"Linetype"), Variant(u"Continuous"));
    putProperty(line, u"LinetypeScale", Variant(u"2.5"));  // a numeric text is a number
    EXPECT_EQ(getProperty(line, u"LinetypeScale"), Variant(2.5));

    callByName(line, u"Move", {Variant::point(0, 0, 0), Variant::point(1, 2, 0)});
    Variant lo, hi;
    callByName(line, u"GetBoundingBox", {byRef(lo), byRef(hi)});
    ASSERT_TRUE(lo.doubles() && hi.doubles());
    EXPECT_EQ(*lo.doubles(), (std::vector<double>{1, 2, 0}));
    EXPECT_EQ(*hi.doubles(), (std::vector<double>{11, 2, 0}));
}

TEST_F(LateBound, FailuresAreTheTypedCallsOwn) {
    Ref<Dispatch> line = firstEntity();
    struct Case {
        const char16_t* member;
        Variant value;
        HostFailure failure;
    } cases[] = {
        {u"Layer", Variant(u"NoSuchLayer"), HostFailure::KeyNotFound},
        {u"Linetype", Variant(u"NOT_LOADED"), HostFailure::KeyNotFound},
        {u"LinetypeScale", Variant(0.0), HostFailure::InvalidValue},
        {u"Color", Variant(std::int32_t{257}), HostFailure::InvalidValue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(automation::utf8(c.member));
        expectFailure(c.failure, [&] { putProperty(line, c.member, c.value); });
    }
    try {
        callByName(line, u"NoSuchMember");
        ADD_FAILURE() << "an unknown member answered";
    } catch (const automation::Error& e) {
        EXPECT_EQ(e.code(), automation::hr::unknownName);
    }
}

TEST_F(LateBound, ApplicationDocumentAndUtilityByName) {
    Ref<Dispatch> application = api::dispatchOf(app);
    Ref<Dispatch> active = automation::objectOf(getProperty(application, u"ActiveDocument"));
    EXPECT_EQ(getProperty(active, u"Name"), Variant(u"commands.dxf"));
    callByName(application, u"ZoomExtents");
    EXPECT_EQ(host.log().of(LogKind::ZoomExtents).size(), 1u);

    // The pick comes back through the caller's own variables.
    Ref<Dispatch> utility = automation::objectOf(getProperty(active, u"Utility"));
    input.push(u"5,0");
    Variant picked, at;
    callByName(utility, u"GetEntity", {byRef(picked), byRef(at), Variant(u"\r\nSelect line")});
    EXPECT_EQ(getProperty(automation::objectOf(picked), u"ObjectName"), Variant(u"AcDbLine"));
    EXPECT_EQ(*at.doubles(), (std::vector<double>{5, 0, 0}));
    input.push(Answer::escape());
    expectFailure(HostFailure::Cancelled, [&] { callByName(utility, u"GetEntity", {byRef(picked), byRef(at)}); });

    Ref<Dispatch> text = automation::objectOf(callByName(automation::objectOf(getProperty(active, u"ModelSpace")),
                                                         u"AddText", {Variant(u"A1"), Variant::point(1, 1, 0), Variant(2.0)}));
    EXPECT_EQ(getProperty(text, u"TextString"), Variant(u"A1"));
    Ref<Dispatch> byHandle = automation::objectOf(callByName(active, u"HandleToObject", {getProperty(text, u"Handle")}));
    EXPECT_EQ(getProperty(byHandle, u"ObjectName"), Variant(u"AcDbText"));
    expectFailure(HostFailure::UnknownHandle, [&] { callByName(active, u"HandleToObject", {Variant(u"FFFFF")}); });
}

}  // namespace
}  // namespace dravix::host::session::testing
