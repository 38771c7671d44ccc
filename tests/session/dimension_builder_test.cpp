// Linear dimensions drawn by the host, and drawn again after their record or overrides change.
#include "session_fixture.h"

#include "host/model/entities/dimension_views.h"
#include "host/model/handle.h"
#include "host/session/dimension_builder.h"

namespace dravix::host::session::testing {
namespace {

namespace dimvar = model::entities::dimvar;

struct Drawn {
    int lines = 0, solids = 0;
    std::string text;
};

Drawn drawnOf(model::Drawing& d, model::RecordId dim) {
    Drawn out;
    auto block = d.findBlock(d.record(dim).get(2).value_or(""));
    EXPECT_TRUE(block);
    if (!block) return out;
    for (model::RecordId id : d.entities(*block)) {
        std::string_view type = d.record(id).type();
        out.lines += type == "LINE";
        out.solids += type == "SOLID";
        if (type == "MTEXT") out.text = d.record(id).get(1).value_or("");
    }
    return out;
}

TEST(DimensionBuilder, RedrawFollowsTheRecordAndItsOverrides) {
    model::Drawing d = model::Drawing::read(std::string(DRAVIX_SESSION_FIXTURES) + "/commands.dxf");
    model::RecordId dim = addLinearDimension(d, d.modelSpace(), {{0, 0, 0}, {40, 0, 0}, {20, -15, 0}, 0, false, std::nullopt});
    Drawn first = drawnOf(d, dim);
    EXPECT_EQ(first.lines, 3);  // two extension lines and the dimension line
    EXPECT_EQ(first.solids, 2);
    EXPECT_EQ(first.text, "40.00");  // the style's two decimals
    const std::string block = d.record(dim).get(2).value();

    model::entities::DimStyleValues(d, dim).setInteger(dimvar::kSuppressExt1, 1);
    d.record(dim).setPoint(d.record(dim).find(14), {25, 0, 0});
    redrawLinearDimension(d, dim);
    Drawn again = drawnOf(d, dim);
    EXPECT_EQ(again.lines, 2);
    EXPECT_EQ(again.text, "25.00");
    EXPECT_EQ(d.record(dim).getReal(42), 25);
    EXPECT_EQ(d.record(dim).get(2), block);  // its own block, drawn again in place
}

TEST(DimensionBuilder, ASharedGraphicsBlockIsLeftToTheOthers) {
    model::Drawing d = model::Drawing::read(std::string(DRAVIX_SESSION_FIXTURES) + "/commands.dxf");
    model::RecordId dim = addLinearDimension(d, d.modelSpace(), {{0, 0, 0}, {10, 0, 0}, {5, 5, 0}, 0, false, std::nullopt});
    const std::string block = d.record(dim).get(2).value();
    d.record(dim).putInteger(70, 0);  // not its own block
    redrawLinearDimension(d, dim);
    EXPECT_NE(d.record(dim).get(2), block);
    EXPECT_EQ(d.record(dim).getInteger(70), 32);
    EXPECT_EQ(drawnOf(d, dim).lines, 3);
    EXPECT_TRUE(d.findBlock(block));
}

}  // namespace
}  // namespace dravix::host::session::testing

namespace dravix::host::session::testing {
namespace {

using automation::Variant;

TEST(DimensionBuilder, TheDimensionsOwnTextIsKept) {
    model::Drawing d = model::Drawing::read(std::string(DRAVIX_SESSION_FIXTURES) + "/commands.dxf");
    struct Case {
        const char* own;  // group 1
        const char* shown;
    } cases[] = {{"", "40.00"}, {"<>", "40.00"}, {"<> mm", "40.00 mm"}, {"about <> or <>", "about 40.00 or 40.00"},
                 {"Door width", "Door width"}, {" ", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.own);
        model::RecordId dim = addLinearDimension(d, d.modelSpace(), {{0, 0, 0}, {40, 0, 0}, {20, -15, 0}, 0, false, std::nullopt});
        d.record(dim).put(1, c.own);
        redrawLinearDimension(d, dim);
        EXPECT_EQ(drawnOf(d, dim).text, c.shown);
    }
}

// The object model's changes of a dimension show in its graphics at once.
TEST_F(FolderTest, ADimensionIsDrawnAgainAfterAChange) {
    auto doc = host.open(fixture("commands.dxf"));
    auto dim = doc->ModelSpace()->AddDimAligned(Variant::point(0, 0, 0), Variant::point(40, 0, 0), Variant::point(20, 10, 0));
    dim->setExtLine1Suppress(true);
    dim->setExtLine2Suppress(true);
    dim->setTextColor(6);
    dim->setExtLine2Point(Variant::point(25, 0, 0));
    const auto file = dir / "changed.dxf";
    doc->SaveAs(automation::utf16(file.string()), Variant(std::int32_t{37}), Variant());
    model::Drawing d = model::Drawing::read(file);
    const model::RecordId id = d.byHandle(*model::parseHandle(automation::utf8(dim->Handle())));
    Drawn drawn = drawnOf(d, id);
    EXPECT_EQ(drawn.lines, 1);  // the dimension line alone
    EXPECT_EQ(drawn.text, "25.00");
    auto block = d.findBlock(d.record(id).get(2).value_or(""));
    ASSERT_TRUE(block);
    for (model::RecordId piece : d.entities(*block))
        if (d.record(piece).type() == "MTEXT") {
            EXPECT_EQ(d.record(piece).getInteger(62), 6);
        }
}

}  // namespace
}  // namespace dravix::host::session::testing

namespace dravix::host::session::testing {
namespace {

// Release 12 knows no multi-line text: the measured text is a single-line one there, and
// ezdxf reads the saved drawing without finding anything to mend.
TEST_F(FolderTest, ARelease12DimensionIsDrawnWithASingleLineText) {
    auto doc = app->Documents()->Add(Variant());  // an untitled drawing is release 12
    auto dim = doc->ModelSpace()->AddDimAligned(Variant::point(0, 0, 0), Variant::point(10, 0, 0), Variant::point(5, 5, 0));
    const auto file = dir / "r12.dxf";
    doc->SaveAs(automation::utf16(file.string()), Variant(std::int32_t{1}), Variant());
    model::Drawing d = model::Drawing::read(file);
    const model::RecordId id = d.byHandle(*model::parseHandle(automation::utf8(dim->Handle())));
    auto block = d.findBlock(d.record(id).get(2).value_or(""));
    ASSERT_TRUE(block);
    std::vector<std::string> texts;
    for (model::RecordId piece : d.entities(*block)) {
        EXPECT_NE(d.record(piece).type(), "MTEXT");
        if (d.record(piece).type() == "TEXT") texts.push_back(d.record(piece).get(1).value_or(""));
    }
    EXPECT_EQ(texts, std::vector<std::string>{"10.0000"});  // no style: four decimals
    if (!dravix::test::haveEzdxf()) GTEST_SKIP() << "skipped: no ezdxf for /usr/bin/python3";
    EXPECT_EQ(ezdxfAudit(file), 0);
}

}  // namespace
}  // namespace dravix::host::session::testing
