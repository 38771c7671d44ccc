// Drawings written by other programs read and write back byte for byte.
#include <gtest/gtest.h>

#include "host/model/drawing.h"
#include "test_support.h"

namespace fs = std::filesystem;
using dravix::host::model::Drawing;
using dravix::test::sharedDir;
using dravix::test::slurp;

TEST(ForeignDrawings, WriteBackByteForByte) {
    fs::path dir = sharedDir() / "fixtures" / "foreign" / "dxf";
    if (!fs::is_directory(dir)) GTEST_SKIP() << "foreign drawings absent: " << dir;
    int seen = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() != ".dxf") continue;
        SCOPED_TRACE(e.path().string());
        std::string bytes = slurp(e.path());
        Drawing d = Drawing::fromBytes(bytes, e.path().string());
        EXPECT_EQ(d.toBytes(), bytes);
        EXPECT_GT(d.snapshot(d.modelSpace()).size(), 60u);
        ++seen;
    }
    EXPECT_EQ(seen, 4);
}
