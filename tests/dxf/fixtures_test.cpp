// Drawings written by ezdxf (R12, R2000, R2018; ASCII and binary) with every kind the commands
// use: they write back byte for byte, convert between ASCII and binary without loss, and their
// names, texts, tables, blocks and layouts read as ezdxf wrote them.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "host/dxf/group_code.h"
#include "host/dxf/number_text.h"
#include "host/model/drawing.h"
#include "host/model/table.h"
#include "test_support.h"

namespace fs = std::filesystem;
using namespace dravix::host::model;
using dravix::host::dxf::Format;
using dravix::host::dxf::ValueKind;
using dravix::test::fixtureDir;
using dravix::test::slurp;

namespace {

struct Fixture {
    const char* file;
    const char* version;
    bool binary;
};

const Fixture kFixtures[] = {
    {"r12.dxf", "AC1009", false},     {"r12_binary.dxf", "AC1009", true},
    {"r2000.dxf", "AC1015", false},   {"r2000_binary.dxf", "AC1015", true},
    {"r2018.dxf", "AC1032", false},   {"r2018_binary.dxf", "AC1032", true},
};

Drawing load(const Fixture& f) { return Drawing::read(fixtureDir() / f.file); }
bool r12(const Fixture& f) { return std::string_view(f.version) == "AC1009"; }

// Every group of every record as its meaning: numbers as numbers, strings decoded.
std::vector<std::string> describe(const Drawing& d) {
    std::vector<std::string> out;
    for (RecordId id = d.first(); id != kNone; id = d.next(id)) {
        const Record& r = d.record(id);
        for (std::size_t i = 0; i < r.size(); ++i) {
            std::string value;
            switch (dravix::host::dxf::kindOf(r.code(i))) {
                case ValueKind::Real: value = dravix::host::dxf::formatReal(r.real(i)); break;
                case ValueKind::Int16:
                case ValueKind::Int32:
                case ValueKind::Int64:
                case ValueKind::Bool: value = std::to_string(r.integer(i)); break;
                case ValueKind::Handle: value = handleText(parseHandle(r.raw(i)).value_or(0)); break;
                default: value = r.text(i); break;
            }
            out.push_back(std::to_string(r.code(i)) + "=" + value);
        }
    }
    return out;
}

std::map<std::string, int> typesIn(const Drawing& d, SpaceId s) {
    std::map<std::string, int> out;
    for (RecordId id : d.entities(s)) {
        ++out[std::string(d.record(id).type())];
        for (RecordId f : d.followers(id)) ++out[std::string(d.record(f).type())];
    }
    return out;
}

}  // namespace

TEST(EzdxfFixtures, WriteBackByteForByte) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.file);
        std::string bytes = slurp(fixtureDir() / f.file);
        ASSERT_FALSE(bytes.empty());
        Drawing d = Drawing::fromBytes(bytes, f.file);
        EXPECT_EQ(d.format().version, f.version);
        EXPECT_EQ(d.format().binary, f.binary);
        EXPECT_EQ(d.toBytes(), bytes);
    }
}

TEST(EzdxfFixtures, ConvertBetweenAsciiAndBinaryWithoutLoss) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.file);
        Drawing d = load(f);
        Format other = d.format();
        other.binary = !other.binary;
        Drawing converted = Drawing::fromBytes(d.toBytes(other), "converted.dxf");
        EXPECT_EQ(converted.format().binary, !f.binary);
        EXPECT_EQ(describe(converted), describe(d));
        // And back again, to the same bytes when the way there was lossless.
        Drawing back = Drawing::fromBytes(converted.toBytes(d.format()), "back.dxf");
        EXPECT_EQ(describe(back), describe(d));
    }
}

TEST(EzdxfFixtures, HoldEveryKindTheCommandsUse) {
    const std::map<std::string, int> r12Kinds{
        {"ARC", 1}, {"ATTRIB", 1}, {"CIRCLE", 1}, {"DIMENSION", 1}, {"INSERT", 1},
        {"LINE", 1}, {"POLYLINE", 2}, {"SEQEND", 3}, {"TEXT", 1}, {"VERTEX", 6}};
    std::map<std::string, int> laterKinds = r12Kinds;
    laterKinds["DIMENSION"] = 2;
    laterKinds["LINE"] = 2;
    for (const char* kind : {"ELLIPSE", "MTEXT", "OLE2FRAME", "REGION", "TOLERANCE"}) laterKinds[kind] = 1;
    laterKinds["HATCH"] = laterKinds["LWPOLYLINE"] = 2;  // one pair tied together
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.file);
        Drawing d = load(f);
        EXPECT_EQ(typesIn(d, d.modelSpace()), r12(f) ? r12Kinds : laterKinds);
        auto door = d.findBlock("TÜR");
        ASSERT_TRUE(door);
        EXPECT_EQ(typesIn(d, *door), (std::map<std::string, int>{{"ATTDEF", 1}, {"LINE", 1}}));
        if (!r12(f)) {
            std::vector<Layout> layouts = d.layouts();
            auto sheet = std::find_if(layouts.begin(), layouts.end(),
                                      [](const Layout& l) { return l.name == "Blatt 2"; });
            ASSERT_NE(sheet, layouts.end());
            EXPECT_EQ(typesIn(d, sheet->space), (std::map<std::string, int>{{"LINE", 1}, {"VIEWPORT", 1}}));
        }
    }
}

TEST(EzdxfFixtures, NamesTextsAndTablesReadAsWritten) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.file);
        Drawing d = load(f);
        std::set<std::string> texts, xdata;
        for (RecordId id : d.entities(d.modelSpace())) {
            const Record& r = d.record(id);
            if (r.type() == "TEXT") texts.insert(r.get(1).value_or(""));
            for (std::size_t i = 0; i < r.size(); ++i)
                if (r.code(i) == 1000) xdata.insert(r.text(i));
        }
        EXPECT_EQ(texts, std::set<std::string>{"Straße 1/3 ü Ω"});
        EXPECT_EQ(xdata, std::set<std::string>{"grüße"});

        Table layers = d.table("layer");
        ASSERT_TRUE(layers.exists());
        RecordId draft = layers.find("ÉBAUCHE");
        ASSERT_NE(draft, kNone);
        EXPECT_EQ(Layer(d.record(draft)).name(), "Ébauche");
        EXPECT_EQ(Layer(d.record(draft)).color(), 3);
        EXPECT_TRUE(Layer(d.record(layers.find("frozen"))).frozen());
        EXPECT_TRUE(Layer(d.record(layers.find("LOCKED"))).locked());
        EXPECT_FALSE(Layer(d.record(layers.find("Off"))).on());
        EXPECT_EQ(Layer(d.record(layers.entries().front())).name(), "0");
        for (const char* t : {"LTYPE", "STYLE", "DIMSTYLE", "APPID", "VPORT", "VIEW", "UCS"})
            EXPECT_TRUE(d.table(t).exists()) << t;
        EXPECT_EQ(d.table("BLOCK_RECORD").exists(), !r12(f));
        EXPECT_NE(d.table("APPID").find("dravix"), kNone);

        auto anonymous = d.findBlock("*u1");
        ASSERT_TRUE(anonymous);
        EXPECT_TRUE(d.blocks()[*anonymous].anonymous());
        auto xref = d.findBlock("Fremd");
        ASSERT_TRUE(xref);
        EXPECT_TRUE(d.blocks()[*xref].xref());
        EXPECT_EQ(d.blocks()[*xref].path, "fremd.dxf");

        std::vector<std::string> names;
        for (const Layout& l : d.layouts()) names.push_back(l.name);
        if (r12(f)) EXPECT_EQ(names, (std::vector<std::string>{"Model", "Layout1"}));
        else EXPECT_EQ(names, (std::vector<std::string>{"Model", "Layout1", "Blatt 2", "Third"}));
        EXPECT_EQ(d.layouts().front().space, d.modelSpace());
    }
}
