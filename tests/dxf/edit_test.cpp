// An edited drawing is sound to an independent reader: change a text, delete a line with its
// extension dictionary, add a line; ezdxf's audit finds nothing new and every other handle stays.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "host/model/drawing.h"
#include "host/model/table.h"
#include "test_support.h"

namespace fs = std::filesystem;
using namespace dravix::host::model;
using namespace dravix::test;

namespace {

nlohmann::json ezdxfSummary(const fs::path& drawing, const TempDir& dir) {
    fs::path out = dir / (drawing.filename().string() + ".json");
    fs::path script = sourceDir() / "tests" / "dxf" / "ezdxf_summary.py";
    if (run({kPython, script.string(), drawing.string(), out.string()}) != 0)
        throw std::runtime_error("ezdxf could not read " + drawing.string());
    return nlohmann::json::parse(slurp(out));
}

// The handles of the file itself: those from `seed` on are ezdxf's own, made while loading.
std::set<std::string> handles(const nlohmann::json& summary, Handle seed) {
    std::set<std::string> out;
    for (const std::string& h : summary["handles"].get<std::vector<std::string>>())
        if (parseHandle(h).value_or(0) < seed) out.insert(h);
    return out;
}

Handle seedOf(const Drawing& d) { return parseHandle(d.header("$HANDSEED").value_or("")).value_or(0); }

std::set<std::string> minus(const std::set<std::string>& a, const std::set<std::string>& b) {
    std::set<std::string> out;
    for (const auto& x : a)
        if (!b.count(x)) out.insert(x);
    return out;
}

}  // namespace

TEST(Editing, EzdxfFindsTheDrawingSoundWithEveryOtherHandleKept) {
    if (!haveEzdxf()) GTEST_SKIP() << kPython << " has no ezdxf (python3-ezdxf not installed)";
    TempDir dir("dravix-edit");
    const std::string changed = "geändert ✓";
    for (const char* fixture : {"r2000.dxf", "r2018.dxf", "r2018_binary.dxf"}) {
        SCOPED_TRACE(fixture);
        Drawing d = Drawing::read(fixtureDir() / fixture);
        RecordId text = kNone, doomed = kNone;
        for (RecordId id : d.entities(d.modelSpace())) {
            const Record& r = d.record(id);
            if (r.type() == "TEXT") text = id;
            if (r.type() == "LINE" && r.get(102) == "{ACAD_XDICTIONARY") doomed = id;
        }
        ASSERT_NE(text, kNone);
        ASSERT_NE(doomed, kNone);
        const Record& line = d.record(doomed);
        Handle seedBefore = seedOf(d);
        std::set<std::string> deleted{handleText(d.handleOf(doomed)),
                                      handleText(parseHandle(line.raw(line.find(360))).value_or(0))};

        d.record(text).put(1, changed);
        d.deleteEntity(doomed);
        RecordId added = d.addEntity(d.modelSpace(), "LINE",
                                     {{100, "AcDbEntity"}, {8, "0"}, {100, "AcDbLine"}, {10, "1.0"}, {20, "2.0"},
                                      {30, "0.0"}, {11, "3.0"}, {21, "4.0"}, {31, "0.0"}});
        fs::path edited = dir / (std::string("edited-") + fixture);
        d.write(edited);

        nlohmann::json before = ezdxfSummary(fixtureDir() / fixture, dir);
        nlohmann::json after = ezdxfSummary(edited, dir);
        EXPECT_EQ(after["errors"], before["errors"]);
        std::set<std::string> kept = handles(before, seedBefore), now = handles(after, seedOf(d));
        EXPECT_EQ(minus(kept, now), deleted);
        EXPECT_EQ(minus(now, kept), std::set<std::string>{handleText(d.handleOf(added))});
        bool sawText = false, sawLine = false;
        for (const auto& e : after["entities"]) {
            if (e["type"] == "TEXT") sawText = e["text"] == changed;
            if (e["handle"] == handleText(d.handleOf(added))) sawLine = e["type"] == "LINE";
        }
        EXPECT_TRUE(sawText) << "the changed text is not what ezdxf reads";
        EXPECT_TRUE(sawLine) << "ezdxf does not find the added line in model space";
    }
}

TEST(Editing, RemovingBlocksLayoutsAndTableEntriesKeepsTheDrawingSound) {
    if (!haveEzdxf()) GTEST_SKIP() << kPython << " has no ezdxf (python3-ezdxf not installed)";
    TempDir dir("dravix-remove");
    for (const char* fixture : {"r2000.dxf", "r2018_binary.dxf"}) {
        SCOPED_TRACE(fixture);
        Drawing d = Drawing::read(fixtureDir() / fixture);
        // The door block goes once nothing refers to it; the anonymous one is unused.
        for (RecordId id : d.snapshot(d.modelSpace()))
            if (d.record(id).type() == "INSERT") d.deleteEntity(id);
        d.deleteBlock(*d.findBlock("Tür"));
        d.deleteBlock(*d.findBlock("*U1"));
        EXPECT_FALSE(d.findBlock("tür"));
        EXPECT_THROW(d.deleteBlock(d.modelSpace()), std::invalid_argument);

        d.deleteTableEntry(d.table("LAYER").find("Off"));
        EXPECT_EQ(d.table("LAYER").find("Off"), kNone);
        EXPECT_THROW(d.deleteTableEntry(d.first()), std::invalid_argument);  // the HEADER section

        // "Blatt 2" is an ordinary paper layout, "Layout1" the active one, whose role passes on.
        d.deleteLayout("blatt 2");
        d.deleteLayout("Layout1");
        EXPECT_THROW(d.deleteLayout("Model"), std::invalid_argument);
        EXPECT_THROW(d.deleteLayout("Third"), std::invalid_argument);  // the last paper layout
        EXPECT_THROW(d.deleteLayout("Nowhere"), std::invalid_argument);
        std::vector<std::string> names;
        for (const Layout& l : d.layouts()) names.push_back(l.name);
        EXPECT_EQ(names, (std::vector<std::string>{"Model", "Third"}));

        fs::path edited = dir / (std::string("removed-") + fixture);
        d.write(edited);
        Drawing again = Drawing::read(edited);
        EXPECT_EQ(again.layouts().size(), 2u);
        nlohmann::json before = ezdxfSummary(fixtureDir() / fixture, dir);
        nlohmann::json after = ezdxfSummary(edited, dir);
        EXPECT_EQ(after["errors"], before["errors"]);
        EXPECT_EQ(after["layouts"], nlohmann::json({"Model", "Third"}));
        for (const auto& b : after["blocks"]) EXPECT_TRUE(b != "Tür" && b != "*U1") << b;
        for (const auto& l : after["layers"]) EXPECT_NE(l, "Off");
        // What ezdxf finds in model space is what is left there.
        EXPECT_EQ(after["entities"].size(), again.snapshot(again.modelSpace()).size());
    }
}
