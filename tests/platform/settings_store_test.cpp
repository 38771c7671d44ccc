#include "platform/settings_store.h"

#include <fstream>
#include <gtest/gtest.h>
#include <signal.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "temp_home.h"

namespace dravix::platform {
namespace {
namespace fs = std::filesystem;
using testing::EnvScope;
using testing::tempHome;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Anything in the store's folder besides the store and its lock is a leftover temporary.
std::vector<std::string> strayFiles(const fs::path& file) {
    std::vector<std::string> stray;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        const auto name = entry.path().filename().string();
        if (name != file.filename().string() && name != file.filename().string() + ".lock")
            stray.push_back(name);
    }
    return stray;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(storeFolder());
    }
    SettingsStore store = SettingsStore::user();
};

TEST_F(SettingsStoreTest, RoundTrip) {
    EXPECT_EQ(store.file(), storeFolder() / "settings.json");
    EXPECT_EQ(store.get("Dravix", "Key", "CLT"), std::nullopt);
    EXPECT_FALSE(fs::exists(store.file())) << "reading must not create the file";

    store.set("Dravix", "Key", "CLT", "Upper");
    store.set("Dravix", "Key", "TI", "N");
    store.set("Dravix", "Other", "x", "äöü €");
    store.set("Another", "S", "k", "");
    EXPECT_EQ(store.get("Dravix", "Key", "CLT"), "Upper");
    EXPECT_EQ(store.get("Dravix", "Other", "x"), "äöü €");
    EXPECT_EQ(store.get("Another", "S", "k"), "");
    EXPECT_EQ(store.keys("Dravix", "Key"), (std::vector<std::string>{"CLT", "TI"}));
    EXPECT_EQ(store.sections("Dravix"), (std::vector<std::string>{"Key", "Other"}));

    store.set("Dravix", "Key", "CLT", "Lower");  // a write replaces the value
    EXPECT_EQ(SettingsStore(store.file()).get("Dravix", "Key", "CLT"), "Lower");

    store.remove("Dravix", "Key", "CLT");
    EXPECT_EQ(store.get("Dravix", "Key", "CLT"), std::nullopt);
    store.removeSection("Dravix", "Other");
    EXPECT_EQ(store.sections("Dravix"), (std::vector<std::string>{"Key"}));
    store.remove("Nobody", "Nothing", "none");  // removing what is not there is no error

    // Human-readable: indented JSON a user can edit.
    const std::string text = readFile(store.file());
    EXPECT_NE(text.find("\n  \"Dravix\": {"), std::string::npos) << text;
    EXPECT_TRUE(strayFiles(store.file()).empty());
}

TEST_F(SettingsStoreTest, RegistrationIsASeparateFile) {
    SettingsStore::registration().set("CLSID", "{1}", "ProgID", "DravixMenu.Dravix17");
    EXPECT_EQ(SettingsStore::registration().file(), storeFolder() / "registry.json");
    EXPECT_EQ(store.get("CLSID", "{1}", "ProgID"), std::nullopt);
    EXPECT_EQ(SettingsStore::registration().get("CLSID", "{1}", "ProgID"), "DravixMenu.Dravix17");
}

TEST_F(SettingsStoreTest, SeesWritesOfOtherHandles) {
    SettingsStore other(store.file());
    other.set("Dravix", "Key", "J2T", "sp");
    EXPECT_EQ(store.get("Dravix", "Key", "J2T"), "sp");
}

TEST(StoreFolder, FollowsTheEnvironment) {
    const std::string home = tempHome().string();
    struct Case {
        std::optional<std::string> dravixHome, xdgConfig;
        std::string expected;
    };
    const Case cases[] = {
        {"/tmp/elsewhere", "/tmp/cfg", "/tmp/elsewhere"},
        {std::nullopt, "/tmp/cfg", "/tmp/cfg/dravix"},
        {"", "/tmp/cfg", "/tmp/cfg/dravix"},
        {std::nullopt, "relative/cfg", home + "/.config/dravix"},
        {std::nullopt, std::nullopt, home + "/.config/dravix"},
    };
    for (const auto& c : cases) {
        EnvScope a("DRAVIX_HOME", c.dravixHome), b("XDG_CONFIG_HOME", c.xdgConfig);
        EXPECT_EQ(storeFolder(), fs::path(c.expected))
            << c.dravixHome.value_or("-") << " " << c.xdgConfig.value_or("-");
    }
}

TEST_F(SettingsStoreTest, CorruptFileIsAnErrorNamingItAndIsKept) {
    const std::string corrupt[] = {
        "{ not json",
        "[1, 2]",
        R"({"Dravix": {"Key": {"CLT": 5}}})",
        R"({"Dravix": "Key"})",
        "",
    };
    for (const auto& text : corrupt) {
        writeFile(store.file(), text);
        for (auto call : {+[](SettingsStore& s) { s.get("Dravix", "Key", "CLT"); },
                          +[](SettingsStore& s) { s.set("Dravix", "Key", "CLT", "x"); },
                          +[](SettingsStore& s) { s.keys("Dravix", "Key"); }}) {
            try {
                call(store);
                ADD_FAILURE() << "no error for: " << text;
            } catch (const StoreError& e) {
                EXPECT_NE(std::string(e.what()).find(store.file().string()), std::string::npos)
                    << e.what();
            }
        }
        EXPECT_EQ(readFile(store.file()), text) << "a corrupt store must never be wiped";
    }
}

TEST_F(SettingsStoreTest, FailedWriteLeavesTheOldFileWhole) {
    store.set("Dravix", "Key", "CLT", "Upper");
    const std::string before = readFile(store.file());

    // A value that is not UTF-8 cannot be stored.
    EXPECT_THROW(store.set("Dravix", "Key", "CLT", "\xff\xfe"), StoreError);
    EXPECT_EQ(readFile(store.file()), before);

    // A write that runs out of room half-way (a file-size limit stands in for a full disk).
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            SettingsStore(store.file()).set("Dravix", "Key", "Big", std::string(4096, 'x'));
        } catch (const StoreError&) {
            ::_exit(0);
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the short write was not reported";
    EXPECT_EQ(readFile(store.file()), before);
    EXPECT_TRUE(strayFiles(store.file()).empty());
}

TEST_F(SettingsStoreTest, ConcurrentWritersKeepEachOthersKeys) {
    constexpr int writers = 4, keysEach = 40;
    std::vector<pid_t> children;
    for (int w = 0; w < writers; ++w) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                SettingsStore mine(store.file());
                for (int k = 0; k < keysEach; ++k)
                    mine.set("Dravix", "W" + std::to_string(w), "k" + std::to_string(k),
                             std::to_string(w * 1000 + k));
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int w = 0; w < writers; ++w) {
        const auto section = "W" + std::to_string(w);
        ASSERT_EQ(store.keys("Dravix", section).size(), std::size_t{keysEach}) << section;
        EXPECT_EQ(store.get("Dravix", section, "k7"), std::to_string(w * 1000 + 7));
    }
    EXPECT_TRUE(strayFiles(store.file()).empty());
}

}  // namespace
}  // namespace dravix::platform
