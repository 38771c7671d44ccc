// A headless host of release 17 with scripted answers and a transcript, and the fixtures.
#pragma once

#include "../dxf/test_support.h"

#include "automation/error.h"
#include "automation/utf.h"
#include "host/session/host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace dravix::host::session::testing {

inline std::u16string fixture(const char* name) {
    return automation::utf16(std::string(DRAVIX_SESSION_FIXTURES) + "/" + name);
}

// ezdxf's audit of a saved drawing: 0 when it finds nothing to mend and `also`, a Python
// expression over `doc`, holds.
inline int ezdxfAudit(const std::filesystem::path& file, const std::string& also = "True") {
    const std::string script =
        "import sys, ezdxf\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "auditor = doc.audit()\n"
        "print([str(e) for e in auditor.errors], [str(f) for f in auditor.fixes])\n"
        "sys.exit(0 if (" + also + ") and not auditor.has_errors and not auditor.has_fixes else 1)\n";
    return dravix::test::run({dravix::test::kPython, "-c", script, file.string()});
}

template <class F>
void expectFailure(api::HostFailure f, F&& body) {
    try {
        body();
        ADD_FAILURE() << "no failure";
    } catch (const automation::Error& e) {
        EXPECT_TRUE(api::isHostFailure(e, f)) << automation::utf8(e.description());
    }
}

struct SessionTest : ::testing::Test {
    ScriptedInput input;
    Transcript out;
    Host host{{17, 2008}, input, out};
    automation::Ref<api::AcadApplication> app = host.application();
};

// A folder of its own for each test, removed afterwards.
struct FolderTest : SessionTest {
    std::filesystem::path dir;
    void SetUp() override {
        char pattern[] = "/tmp/dravix-session-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir, ec);
    }
    // A copy of a fixture in the folder.
    std::u16string copy(const char* name, const std::string& as = {}) {
        auto to = dir / (as.empty() ? std::string(name) : as);
        std::filesystem::copy_file(std::string(DRAVIX_SESSION_FIXTURES) + "/" + name, to);
        return automation::utf16(to.string());
    }
};

}  // namespace dravix::host::session::testing
