// MLayer against small drawings: a layer found from position 1 on is left alone; the first
// layer, a name differing in case and a new name all go to the add, which gets a colour only
// from 1 to 255.
#include "automation/conversions.h"
#include "hosted_fixture.h"

namespace dravix::frame::services::testing {
namespace {

struct LayerCase {
  const char* drawing;
  std::u16string name;
  std::optional<std::int32_t> color;  // nullopt: omitted
  int added;                          // layers in the table afterwards, less before
  std::u16string checked;             // the layer whose colour is read afterwards
  std::int32_t colorAfter;
};

void PrintTo(const LayerCase& c, std::ostream* os) {
  *os << c.drawing << " '" << automation::utf8(c.name) << "' colour "
      << (c.color ? std::to_string(*c.color) : "omitted");
}

class LayerTest : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerTest, AddsOnlyWhatTheSearchDoesNotFind) {
  onOwnThread([&] {
    const LayerCase& c = GetParam();
    HostedLibrary h(c.drawing);
    const std::int32_t before = h.doc->Layers()->Count();
    Variant name = c.name;
    Variant color = c.color ? Variant(*c.color) : Variant();
    std::vector<Argument> args{automation::byRef(name)};
    if (c.color) args.push_back(automation::byRef(color));
    EXPECT_TRUE(h.call(u"MLayer", std::move(args)).isEmpty());
    EXPECT_EQ(h.doc->Layers()->Count() - before, c.added);
    EXPECT_EQ(h.doc->Layers()->Item(Variant(c.checked))->Color(), c.colorAfter);
    EXPECT_EQ(name, Variant(c.name)) << "nothing is written back";
  });
}

// entities.dxf holds 0, Walls (colour 7), Eng-dimension (3) and DIM-1 (1); a new layer gets
// the host's colour 7. The host's add hands back the layer it already holds under a name
// equal but for case, and layer 0 for "0", so those get the colour.
INSTANTIATE_TEST_SUITE_P(
    Services, LayerTest,
    ::testing::Values(
        LayerCase{"entities.dxf", u"", 8, 0, u"Walls", 7},
        LayerCase{"entities.dxf", u"Walls", 8, 0, u"Walls", 7},
        LayerCase{"entities.dxf", u"DIM-1", 5, 0, u"DIM-1", 1},
        LayerCase{"entities.dxf", u"walls", 8, 0, u"Walls", 8},
        LayerCase{"entities.dxf", u"0", 5, 0, u"0", 5},
        LayerCase{"entities.dxf", u"New", 8, 1, u"New", 8},
        LayerCase{"entities.dxf", u"New", 1, 1, u"New", 1},
        LayerCase{"entities.dxf", u"New", 255, 1, u"New", 255},
        LayerCase{"entities.dxf", u"New", std::nullopt, 1, u"New", 7},
        LayerCase{"entities.dxf", u"New", 0, 1, u"New", 7},
        LayerCase{"entities.dxf", u"New", 256, 1, u"New", 7},
        LayerCase{"entities.dxf", u"New", 300, 1, u"New", 7},
        LayerCase{"entities.dxf", u"New", -1, 1, u"New", 7},
        LayerCase{"empty.dxf", u"Walls", 2, 1, u"Walls", 2},
        LayerCase{"empty.dxf", u"0", 2, 0, u"0", 2}));

TEST(MLayer, FailsWithTheHostsErrors) {
  onOwnThread([] {
    HostedLibrary h("");
    for (const char16_t* name : {u"", u"New"})
      EXPECT_TRUE(isHost(h.error(u"MLayer", {Variant(name)}), api::HostFailure::NoDocument))
          << "also for an empty name";
  });
  onOwnThread([] {
    HostedLibrary h("entities.dxf");
    const auto e = h.error(u"MLayer", {Variant(u"a<b")});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->source(), api::hostErrorSource);
  });
}

}  // namespace
}  // namespace dravix::frame::services::testing
