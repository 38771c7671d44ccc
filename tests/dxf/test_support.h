// The names the DXF and entity tests know the shared test support by, with the DXF fixtures.
#pragma once

#include <iostream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/ezdxf.h"
#include "support/file_contents.h"
#include "support/source_tree.h"
#include "support/temp_folder.h"

namespace dravix::test {

namespace fs = std::filesystem;

using dravix::testing::haveEzdxf;
using dravix::testing::kPython;
using dravix::testing::sharedDir;
using dravix::testing::slurp;
using dravix::testing::sourceDir;
using TempDir = dravix::testing::TempFolder;

inline fs::path fixtureDir() { return sourceDir() / "tests" / "fixtures" / "dxf"; }

// Runs a program (no shell) and gives its exit status, -1 when it could not run; what it
// printed goes to the test's output.
inline int run(std::vector<std::string> args) {
    const dravix::testing::ProcessResult r = dravix::testing::runProcess(std::move(args));
    std::cout << r.output;
    return r.status;
}

}  // namespace dravix::test
