// NmLayer: the first occurrence of a text, found without regard to case, replaced in the
// layers' names after the first; a name that exists already merges the objects and stops.
#include <string>
#include <vector>

#include "automation/utf.h"
#include "drafting_fixture.h"

namespace dravix::drafting::testing {
namespace {

using automation::byRef;
using automation::utf8;

class NmLayerTest : public DraftingTest {
 protected:
  void rename(std::u16string_view strB, std::u16string_view strA) {
    Variant b{strB};
    Variant a{strA};
    EXPECT_TRUE(call(u"NmLayer", {byRef(b), byRef(a)}).isEmpty());
    // Nothing is written back.
    EXPECT_EQ(b, Variant(strB));
    EXPECT_EQ(a, Variant(strA));
  }
  std::vector<std::string> layerNames() const {
    std::vector<std::string> names;
    auto layers = active()->Layers();
    for (std::int32_t i = 0; i < layers->Count(); ++i)
      names.push_back(utf8(layers->Item(Variant(i))->Name()));
    return names;
  }
  std::string layerOf(std::u16string_view handle) const { return utf8(entity(handle)->Layer()); }
};

struct RenameCase {
  const char* what;
  std::u16string_view strB;
  std::u16string_view strA;
  std::vector<std::string> layers;
};

TEST_F(NmLayerTest, RenamesByTheFirstOccurrence) {
  const std::vector<std::string> before{"0", "WALL-1", "wall-2", "DOOR-WALL", "A-X", "A-Y", "B-X"};
  const RenameCase cases[] = {
      {"at the start and in the middle, in either case", u"wall", u"W",
       {"0", "W-1", "W-2", "DOOR-W", "A-X", "A-Y", "B-X"}},
      {"a middle result that exists is refused and the scan goes on", u"X", u"Y",
       {"0", "WALL-1", "wall-2", "DOOR-WALL", "A-X", "A-Y", "B-Y"}},
      {"an empty text prefixes every layer after the first", u"", u"X-",
       {"0", "X-WALL-1", "X-wall-2", "X-DOOR-WALL", "X-A-X", "X-A-Y", "X-B-X"}},
      {"a text found nowhere", u"ZZZ", u"Q", before},
      {"a new name equal to the layer's own stops the scan", u"wall", u"WALL", before},
      {"a new name differing from an existing one in case only is refused", u"B-", u"a-", before},
      {"names the host refuses are passed over", u"-", u"*", before},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open("drafting/nm_layer.dxf");
    rename(c.strB, c.strA);
    EXPECT_EQ(layerNames(), c.layers);
    EXPECT_EQ(transcript(), u"");
    active()->Close(Variant(false), Variant());
  }
}

TEST_F(NmLayerTest, RenamedLayersKeepTheirObjects) {
  open("drafting/nm_layer.dxf");
  rename(u"wall", u"W");
  EXPECT_EQ(layerOf(u"101"), "W-1");
  EXPECT_EQ(layerOf(u"102"), "W-2");
  EXPECT_EQ(layerOf(u"103"), "DOOR-W");
  EXPECT_EQ(layerOf(u"200"), "W-1");  // paper space
  EXPECT_EQ(layerOf(u"201"), "W-1");  // inside a block
  const auto saved = save();
  if (!haveEzdxf()) GTEST_SKIP() << kPython << " has no ezdxf (python3-ezdxf not installed)";
  EXPECT_TRUE(ezdxfAgrees(saved, R"(
layers = {layer.dxf.name for layer in doc.layers}
assert {"W-1", "W-2", "DOOR-W"} <= layers and not layers & {"WALL-1", "wall-2", "DOOR-WALL"}, layers
for e in doc.entitydb.values():
    if e.dxf.hasattr("layer") and e.dxftype() not in ("LAYER",):
        assert e.dxf.layer in layers, (e.dxftype(), e.dxf.layer)
assert [e.dxf.layer for e in of("LINE")] == ["0", "W-1", "W-2", "DOOR-W", "A-X", "A-Y", "B-X"]
auditor = doc.audit()
assert not auditor.has_errors, [str(e) for e in auditor.errors]
)"));
}

TEST_F(NmLayerTest, AnExistingNameMergesTheModelSpaceObjects) {
  open("drafting/nm_layer_merge.dxf");
  rename(u"OLD", u"NEW");
  // OLD-A stays in the table, empty in model space, and OLD-B is never reached.
  EXPECT_EQ(layerNames(), (std::vector<std::string>{"0", "OLD-A", "NEW-A", "OLD-B"}));
  EXPECT_EQ(layerOf(u"100"), "NEW-A");
  EXPECT_EQ(layerOf(u"101"), "NEW-A");
  EXPECT_EQ(layerOf(u"102"), "NEW-A");
  EXPECT_EQ(layerOf(u"103"), "OLD-B");
  EXPECT_EQ(layerOf(u"200"), "OLD-A");  // paper space is not walked
  EXPECT_EQ(transcript(), u"");
}

TEST_F(NmLayerTest, ThroughTheProgram) {
  const auto drawing = copyOf("drafting/nm_layer_merge.dxf");
  const ProcessResult r =
      runDravix({"call", "--open", drawing.string(), "--save", "NmLayer", "old-b", "OLD-C"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "Result: Empty\nSaved " + drawing.string() + "\n");
  if (!haveEzdxf()) GTEST_SKIP() << kPython << " has no ezdxf (python3-ezdxf not installed)";
  EXPECT_TRUE(ezdxfAgrees(drawing, R"(
assert [layer.dxf.name for layer in doc.layers if layer.dxf.name != "Defpoints"] == ["0", "OLD-A", "NEW-A", "OLD-C"]
assert [e.dxf.layer for e in of("LINE")] == ["OLD-A", "NEW-A", "OLD-C"]
)"));
}

}  // namespace
}  // namespace dravix::drafting::testing
