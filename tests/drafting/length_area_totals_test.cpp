// GetTotalLength and GetTotalArea: one report line per call with the picked layer's total of
// two kinds of object, rounded to three decimals with ties to even.
#include "drafting_fixture.h"

namespace dravix::drafting::testing {
namespace {

class Totals : public DraftingTest {
 protected:
  // The command line of one call, picking `handle` (or cancelling).
  std::u16string report(std::u16string_view method, std::u16string_view pick) {
    open("drafting/totals.dxf");
    const std::size_t from = transcript().size();
    answer({pick});
    EXPECT_TRUE(call(method).isEmpty());
    const std::u16string said = transcript().substr(from);
    active()->Close(Variant(false), Variant());
    return said;
  }
};

TEST_F(Totals, ReportsTheLayersTotal) {
  struct Case {
    const char16_t* method;
    const char16_t* pick;
    const char16_t* said;
  };
  const Case cases[] = {
      // Lines of 3 and 4 and a quarter arc of radius 1; the circle, polyline, ellipse, the
      // line on "walls" and the one in paper space do not count.
      {u"GetTotalLength", u"500", u"\r\nSelect Layer\r\nTotal Length For Lines & Arcs On Layer: Walls Is: 8.571"},
      // A square of 10 by 10 and an ellipse of half-axes 2 and 1.
      {u"GetTotalArea", u"510", u"Select Layer\r\nTotal Area For PolyLine & Ellipse On Layer: Zones Is: 106.283"},
      // 0.0625 rounds to the even neighbour.
      {u"GetTotalLength", u"520", u"\r\nSelect Layer\r\nTotal Length For Lines & Arcs On Layer: Tie Is: 0.062"},
      {u"GetTotalLength", u"530", u"\r\nSelect Layer\r\nTotal Length For Lines & Arcs On Layer: Empty Is: 0"},
      {u"GetTotalArea", u"530", u"Select Layer\r\nTotal Area For PolyLine & Ellipse On Layer: Empty Is: 0"},
      // A picked line is counted like every other.
      {u"GetTotalLength", u"501", u"\r\nSelect Layer\r\nTotal Length For Lines & Arcs On Layer: Walls Is: 8.571"},
  };
  for (const Case& c : cases) EXPECT_EQ(report(c.method, c.pick), c.said);
}

TEST_F(Totals, ACancelledPickEndsQuietly) {
  EXPECT_EQ(report(u"GetTotalLength", u"<Esc>"), u"\r\nSelect Layer");
  EXPECT_EQ(report(u"GetTotalArea", u"<Esc>"), u"Select Layer");
}

}  // namespace
}  // namespace dravix::drafting::testing
