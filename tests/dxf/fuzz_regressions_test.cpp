// Inputs on which the reader's fuzz target once found a fault: each is now read soundly.
#include <gtest/gtest.h>

#include "fuzz/read_property.h"
#include "test_support.h"

namespace fs = std::filesystem;

TEST(FuzzRegressions, EachInputReadsSoundly) {
    fs::path dir = dravix::test::sourceDir() / "tests" / "dxf" / "fuzz" / "regressions";
    int seen = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        SCOPED_TRACE(e.path().filename().string());
        ++seen;
        try {
            EXPECT_EQ(dravix::test::readFault(dravix::test::slurp(e.path())), "");
        } catch (const std::exception& ex) {
            ADD_FAILURE() << "threw " << ex.what();
        }
    }
    EXPECT_GT(seen, 0);
}
