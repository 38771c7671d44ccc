// Linear dimensions drawn by the host, and drawn again after their record or overrides change.
#include "session_fixture.h"

#include "host/model/entities/dimension_views.h"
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
