// The file-system object as the folder commands reach it: created by its class identifier and
// called late-bound by member name.
#include "documents_fixture.h"

#include "automation/conversions.h"
#include "automation/create_object.h"

namespace dravix::documents::testing {
namespace {

struct FileSystemTest : ::testing::Test {
    TempFolder dir;
    platform::scripting::FileSystemClass installed;
    Ref<automation::Dispatch> fso = automation::createObject(platform::scripting::kFileSystemClass);

    Variant call(std::u16string_view member, std::vector<Argument> args = {}) {
        return automation::callByName(fso, member, std::move(args));
    }
    std::int32_t failure(std::u16string_view member, std::vector<Argument> args) {
        const auto e = dravix::testing::errorOf(fso, member, std::move(args));
        return e ? e->number() : 0;
    }
    Variant path(std::string_view relative) const { return Variant(u16(dir.path() / relative)); }
    std::vector<std::string> names(const Variant& collection) {
        const auto c = automation::objectOf(collection);
        std::vector<std::string> out;
        const auto n = static_cast<int>(automation::toDouble(automation::getProperty(c, u"Count")));
        for (int i = 0; i < n; ++i)
            out.push_back(automation::utf8(automation::toText(
                automation::getProperty(automation::objectOf(automation::getProperty(c, u"Item", {Variant(i)})), u"Name"))));
        return out;
    }
};

TEST_F(FileSystemTest, FolderListsItsOwnFilesAndSubFoldersOneLevelDeep) {
    for (auto name : {"b.DWG", "A.dwg", "c.txt", "sub/deep.dwg", "sub/inner/x.dwg", "Other/y.dwg"})
        writeFile(dir.path() / name, name);
    const auto folder = automation::objectOf(call(u"GetFolder", {path("")}));
    EXPECT_EQ(automation::toText(automation::getProperty(folder, u"Path")), u16(dir.path()));
    EXPECT_EQ(names(automation::getProperty(folder, u"Files")), (std::vector<std::string>{"A.dwg", "b.DWG", "c.txt"}));
    EXPECT_EQ(names(automation::getProperty(folder, u"SubFolders")), (std::vector<std::string>{"Other", "sub"}));

    // A folder given with a closing separator or "." steps names its files by the same path.
    const auto same = automation::objectOf(call(u"GetFolder", {Variant(u16(dir.path()) + u"/./")}));
    const auto file = automation::objectOf(
        automation::getProperty(automation::objectOf(automation::getProperty(same, u"Files")), u"Item", {Variant(0)}));
    EXPECT_EQ(automation::toText(automation::getProperty(file, u"Path")), u16(dir.path() / "A.dwg"));

    EXPECT_EQ(failure(u"GetFolder", {path("missing")}), 76);
    EXPECT_EQ(failure(u"GetFolder", {path("c.txt")}), 76);
}

TEST_F(FileSystemTest, ExtensionIsWhatFollowsTheLastDotOfTheLastComponent) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"/f/a.dwg", u"dwg"},   {u"/f/a.dwg.bak", u"bak"}, {u"/f/README", u""},
        {u"/f.d/README", u""},   {u"C:\\F\\Plan.DWG", u"DWG"}, {u"/f/a.", u""},
        {u"/f/a.dwgx", u"dwgx"},
    };
    for (const auto& [p, ext] : cases)
        EXPECT_EQ(automation::toText(call(u"GetExtensionName", {Variant(p)})), ext) << automation::utf8(p);
}

TEST_F(FileSystemTest, DeleteMoveAndReplaceRefuseWhatWouldLoseAFile) {
    writeFile(dir.path() / "a.dwg", "a");
    writeFile(dir.path() / "b.dwg", "b");
    fs::create_directory(dir.path() / "sub");
    EXPECT_TRUE(automation::toDouble(call(u"FileExists", {path("a.dwg")})));
    EXPECT_FALSE(automation::toDouble(call(u"FileExists", {path("sub")})));

    EXPECT_EQ(failure(u"MoveFile", {path("a.dwg"), path("b.dwg")}), 58);
    EXPECT_EQ(failure(u"MoveFile", {path("none.dwg"), path("c.dwg")}), 53);
    EXPECT_EQ(failure(u"MoveFile", {path("a.dwg"), path("nowhere/c.dwg")}), 76);
    call(u"MoveFile", {path("a.dwg"), path("c.dwg")});
    EXPECT_EQ(contents(dir.path()), (std::map<std::string, std::string>{{"b.dwg", "b"}, {"c.dwg", "a"}}));

    fs::permissions(dir.path() / "b.dwg", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(failure(u"DeleteFile", {path("b.dwg")}), 70);
    EXPECT_EQ(failure(u"ReplaceFile", {path("c.dwg"), path("b.dwg")}), 70);
    EXPECT_EQ(contents(dir.path()).size(), 2u);
    call(u"DeleteFile", {path("b.dwg"), Variant(true)});
    EXPECT_EQ(failure(u"DeleteFile", {path("b.dwg")}), 53);

    writeFile(dir.path() / "d.dwg", "d");
    EXPECT_EQ(failure(u"ReplaceFile", {path("c.dwg"), path("none.dwg")}), 53);
    call(u"ReplaceFile", {path("c.dwg"), path("d.dwg")});
    EXPECT_EQ(contents(dir.path()), (std::map<std::string, std::string>{{"d.dwg", "a"}}));
}

}  // namespace
}  // namespace dravix::documents::testing
