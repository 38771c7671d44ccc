// GetNOLayer, GetNType and GetNTypeLayer over the model space of small drawings: exact layer
// names, the type shorthand (mixed case is no code), a layer text found without regard to
// case, and the 16-bit count.
#include "automation/conversions.h"
#include "hosted_fixture.h"

namespace dravix::frame::services::testing {
namespace {

struct CountCase {
  const char* drawing;
  const char* method;
  std::vector<std::u16string> args;
  std::int16_t count;
};

void PrintTo(const CountCase& c, std::ostream* os) {
  *os << c.drawing << " " << c.method;
  for (const auto& a : c.args) *os << " '" << automation::utf8(a) << "'";
}

class CountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountTest, CountsTheModelSpaceObjects) {
  onOwnThread([&] {
    const CountCase& c = GetParam();
    HostedLibrary h(c.drawing);
    std::vector<Argument> args;
    for (const auto& a : c.args) args.push_back(Variant(a));
    const Variant n = h.call(automation::utf16(c.method), std::move(args));
    ASSERT_NE(n.integer(), nullptr) << "a 16-bit count";
    EXPECT_EQ(*n.integer(), c.count);
  });
}

// entities.dxf: Walls holds two lines, a circle and a text; layer 0 an arc, two lightweight
// polylines, an old-style 2-D and a 3-D polyline, an ellipse, a block reference and two hatches;
// a text and a dimension each on Eng-dimension and DIM-1.
INSTANTIATE_TEST_SUITE_P(
    Services, CountTest,
    ::testing::Values(
        CountCase{"entities.dxf", "GetNOLayer", {u"Walls"}, 4},
        CountCase{"entities.dxf", "GetNOLayer", {u"walls"}, 0},
        CountCase{"entities.dxf", "GetNOLayer", {u"0"}, 9},
        CountCase{"entities.dxf", "GetNOLayer", {u"DIM-1"}, 2},
        CountCase{"entities.dxf", "GetNOLayer", {u""}, 0},
        CountCase{"entities.dxf", "GetNType", {u"PL"}, 2},
        CountCase{"entities.dxf", "GetNType", {u"pl"}, 2},
        CountCase{"entities.dxf", "GetNType", {u"Pl"}, 0},
        CountCase{"entities.dxf", "GetNType", {u"2p"}, 1},
        CountCase{"entities.dxf", "GetNType", {u"3P"}, 1},
        CountCase{"entities.dxf", "GetNType", {u"L"}, 2},
        CountCase{"entities.dxf", "GetNType", {u"c"}, 1},
        CountCase{"entities.dxf", "GetNType", {u"A"}, 1},
        CountCase{"entities.dxf", "GetNType", {u"t"}, 3},
        CountCase{"entities.dxf", "GetNType", {u"E"}, 1},
        CountCase{"entities.dxf", "GetNType", {u"BR"}, 1},
        CountCase{"entities.dxf", "GetNType", {u"h"}, 2},
        CountCase{"entities.dxf", "GetNType", {u"bR"}, 0},
        CountCase{"entities.dxf", "GetNType", {u"AcDbCircle"}, 1},
        CountCase{"entities.dxf", "GetNType", {u"AcDbRotatedDimension"}, 1},
        CountCase{"entities.dxf", "GetNType", {u"acdbcircle"}, 0},
        CountCase{"entities.dxf", "GetNType", {u""}, 0},
        CountCase{"entities.dxf", "GetNTypeLayer", {u"T", u"dim"}, 2},
        CountCase{"entities.dxf", "GetNTypeLayer", {u"T", u"DIM"}, 2},
        CountCase{"entities.dxf", "GetNTypeLayer", {u"T", u""}, 3},
        CountCase{"entities.dxf", "GetNTypeLayer", {u"l", u"ALL"}, 2},
        CountCase{"entities.dxf", "GetNTypeLayer", {u"AcDbAlignedDimension", u"Eng"}, 1},
        CountCase{"entities.dxf", "GetNTypeLayer", {u"Pl", u""}, 0},
        CountCase{"empty.dxf", "GetNOLayer", {u"0"}, 0},
        CountCase{"empty.dxf", "GetNType", {u"L"}, 0},
        CountCase{"empty.dxf", "GetNTypeLayer", {u"L", u""}, 0}));

TEST(Counts, FailWithTheHostErrorWhenNoDrawingIsOpen) {
  onOwnThread([] {
    HostedLibrary h("");
    for (const char16_t* method : {u"GetNOLayer", u"GetNType"})
      EXPECT_TRUE(isHost(h.error(method, {Variant(u"0")}), api::HostFailure::NoDocument)) << automation::utf8(method);
    EXPECT_TRUE(isHost(h.error(u"GetNTypeLayer", {Variant(u"L"), Variant(u"")}),
                       api::HostFailure::NoDocument));
  });
}

TEST(Counts, TheCountIsSixteenBitsWide) {
  onOwnThread([] {
    HostedLibrary h("empty.dxf");
    const auto ms = h.doc->ModelSpace();
    for (int i = 0; i < 32767; ++i) ms->AddLine(Variant::point(0, 0, 0), Variant::point(1, i, 0));
    EXPECT_EQ(*h.call(u"GetNType", {Variant(u"L")}).integer(), 32767);
    ms->AddLine(Variant::point(0, 0, 0), Variant::point(2, 0, 0));
    for (const char16_t* method : {u"GetNOLayer", u"GetNType"}) {
      const char16_t* arg = method[4] == u'O' ? u"0" : u"L";
      EXPECT_EQ(h.failure(method, {Variant(arg)}), 6) << automation::utf8(method);
    }
    EXPECT_EQ(h.failure(u"GetNTypeLayer", {Variant(u"L"), Variant(u"")}), 6);
    // Objects that do not count do not overflow it.
    EXPECT_EQ(*h.call(u"GetNType", {Variant(u"C")}).integer(), 0);
  });
}

}  // namespace
}  // namespace dravix::frame::services::testing
