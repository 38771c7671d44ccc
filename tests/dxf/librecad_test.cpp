// Debian's librecad-data parts library (about 1,270 drawings of another CAD program): each one
// reads and writes back byte for byte, and its binary rewrite passes an independent reader.
#include <gtest/gtest.h>

#include "host/model/drawing.h"
#include "test_support.h"

namespace fs = std::filesystem;
using dravix::host::model::Drawing;
using namespace dravix::test;

namespace {

const fs::path kLibrary = "/usr/share/librecad/library";

}  // namespace

TEST(LibrecadLibrary, EveryDrawingRoundTripsAndEzdxfAgrees) {
    if (!fs::is_directory(kLibrary)) GTEST_SKIP() << "librecad-data is not installed (" << kLibrary << ")";
    if (!haveEzdxf()) GTEST_SKIP() << kPython << " has no ezdxf (python3-ezdxf not installed)";
    TempDir temp("dravix-librecad");
    const fs::path& out = temp.path();
    fs::path list = out / "pairs.txt";
    std::ofstream pairs(list);
    int count = 0;
    for (const auto& e : fs::recursive_directory_iterator(kLibrary)) {
        if (!e.is_regular_file() || e.path().extension() != ".dxf") continue;
        std::string bytes = slurp(e.path());
        ++count;
        try {
            Drawing d = Drawing::fromBytes(bytes, e.path().string());
            ASSERT_EQ(d.toBytes(), bytes) << e.path();
            fs::path ours = out / (std::to_string(count) + ".dxf");
            d.write(ours);
            pairs << e.path().string() << '\t' << ours.string() << '\n';
            // The binary rewrite formats every group anew. ezdxf's binary reader refuses the
            // stray ENDSEC a few of these drawings have (its text reader allows it).
            int open = 0, close = 0;
            for (auto id = d.first(); id != dravix::host::model::kNone; id = d.next(id)) {
                open += d.record(id).type() == "SECTION";
                close += d.record(id).type() == "ENDSEC";
            }
            if (open != close) continue;
            dravix::host::dxf::Format binary = d.format();
            binary.binary = true;
            fs::path bin = out / (std::to_string(count) + ".bin.dxf");
            d.write(bin, binary);
            pairs << e.path().string() << '\t' << bin.string() << '\n';
        } catch (const std::exception& ex) {
            ADD_FAILURE() << ex.what();
        }
    }
    pairs.close();
    EXPECT_GT(count, 1000);
    fs::path script = sourceDir() / "tests" / "dxf" / "ezdxf_compare.py";
    EXPECT_EQ(run({kPython, script.string(), list.string()}), 0);
}
