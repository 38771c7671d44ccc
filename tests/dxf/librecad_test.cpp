// Debian's librecad-data parts library (about 1,270 drawings of another CAD program): each one
// reads and writes back byte for byte, and its binary rewrite passes an independent reader.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/model/drawing.h"

namespace fs = std::filesystem;
using dravix::host::model::Drawing;

extern char** environ;

namespace {

const fs::path kLibrary = "/usr/share/librecad/library";
const char* kPython = "/usr/bin/python3";  // Debian's own, which has python3-ezdxf

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool haveEzdxf() { return run({kPython, "-c", "import ezdxf"}) == 0; }

}  // namespace

TEST(LibrecadLibrary, EveryDrawingRoundTripsAndEzdxfAgrees) {
    if (!fs::is_directory(kLibrary)) GTEST_SKIP() << "librecad-data is not installed (" << kLibrary << ")";
    if (!haveEzdxf()) GTEST_SKIP() << kPython << " has no ezdxf (python3-ezdxf not installed)";
    fs::path out = fs::temp_directory_path() / ("dravix-librecad-" + std::to_string(::getpid()));
    fs::create_directories(out);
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
    fs::path script = fs::path(DRAVIX_SOURCE_DIR) / "tests" / "dxf" / "ezdxf_compare.py";
    EXPECT_EQ(run({kPython, script.string(), list.string()}), 0);
    fs::remove_all(out);
}
