// ReplaceTag: each model-space attribute definition becomes a text of its tag, made by Text,
// and is deleted; definitions inside blocks stay.
#include "automation/utf.h"
#include "text_fixture.h"

namespace dravix::text::testing {
namespace {

constexpr double kDegree = 0.0174532925199433;

// attdefs.dxf: ROOM at (10, 20) on Rooms, height 2.5, 30 degrees, ByBlock; AREA at (30, 40) on
// Areas, height 1.8, ByLayer and invisible; a line; block "Door" holding INNER.
TEST_F(TextCommandTest, ReplaceTagTurnsDefinitionsIntoTexts) {
  open("text/attdefs.dxf");
  double roomRotation = 0;
  for (const auto& o : host::api::each<host::api::AcadEntity>(active()->ModelSpace()->NewEnum()))
    if (o->ObjectName() == u"AcDbAttributeDefinition") {
      const auto def = host::api::as<host::api::AcadAttribute>(o);
      if (def->TagString() == u"ROOM") roomRotation = def->Rotation();
    }

  EXPECT_TRUE(call(u"ReplaceTag").isEmpty());
  EXPECT_EQ(census(), "AcDbLine=1 AcDbText=2");
  EXPECT_EQ(transcript(), u"");

  struct Expected {
    std::u16string tag, layer;
    double x, y, height, rotation;
    std::int32_t colour;
  };
  // A ByBlock definition gives a red text (the rule's first colour stays); ByLayer is passed on.
  for (const Expected& e : {Expected{u"ROOM", u"Rooms", 10, 20, 2.5, roomRotation / kDegree * kDegree, 1},
                            Expected{u"AREA", u"Areas", 30, 40, 1.8, 0, 256}}) {
    SCOPED_TRACE(automation::utf8(e.tag));
    const auto t = textReading(e.tag);
    ASSERT_TRUE(t);
    const Variant at = t->InsertionPoint();
    EXPECT_EQ(*at.doubles(), (std::vector<double>{e.x, e.y, 0}));
    EXPECT_EQ(t->Layer(), e.layer);
    EXPECT_EQ(t->Height(), e.height);
    EXPECT_EQ(t->Rotation(), e.rotation);
    EXPECT_EQ(t->Color(), e.colour);
    EXPECT_TRUE(t->Visible());
  }

  const auto saved = save();
  if (!haveEzdxf()) GTEST_SKIP() << kPython << " has no ezdxf (python3-ezdxf not installed)";
  EXPECT_TRUE(ezdxfAgrees(saved, R"(
assert not msp.query('ATTDEF')
[room] = texts("ROOM")
assert room.dxf.layer == "Rooms" and room.dxf.color == 1 and abs(room.dxf.rotation - 30) < 1e-9
[area] = texts("AREA")
assert area.dxf.color == 256 and area.dxf.get("invisible", 0) == 0 and area.dxf.height == 1.8
assert [a.dxf.tag for a in doc.blocks.get("Door").query('ATTDEF')] == ["INNER"]
)"));
}

TEST_F(TextCommandTest, ReplaceTagWithoutDefinitionsChangesNothing) {
  open("text/blank.dxf");
  const std::string was = census();
  EXPECT_TRUE(call(u"ReplaceTag").isEmpty());
  EXPECT_EQ(census(), was);
}

TEST_F(TextCommandTest, ReplaceTagThroughTheProgram) {
  const auto drawing = copyOf("text/attdefs.dxf");
  const ProcessResult r = runDravix({"call", "--open", drawing.string(), "--save", "ReplaceTag"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "Result: Empty\nSaved " + drawing.string() + "\n");
  if (!haveEzdxf()) GTEST_SKIP() << kPython << " has no ezdxf (python3-ezdxf not installed)";
  EXPECT_TRUE(ezdxfAgrees(drawing, R"(
assert not msp.query('ATTDEF')
assert len(texts("ROOM")) == 1 and len(texts("AREA")) == 1
)"));
}

}  // namespace
}  // namespace dravix::text::testing
