// DelFilNam over folders of small files whose content is their first name, so the folder after
// the call shows which file took which name.
#include "documents_fixture.h"

namespace dravix::documents::testing {
namespace {

using Files = std::map<std::string, std::string>;

// Each file named by its path in the case folder holds that path as its content.
Files named(std::initializer_list<const char*> paths) {
    Files out;
    for (auto p : paths) out[p] = p;
    return out;
}

struct RenameCase {
    const char* what;
    Files before;
    const char* folder;  // the folder named, inside the case folder
    const char* txtDel;
    const char* fType;
    Files after;
};

const RenameCase kCases[] = {
    {"the file takes over the shortened name", named({"plan-new.dwg", "plan.dwg"}), "", "-new", "DWG",
     {{"plan.dwg", "plan-new.dwg"}}},
    {"without a file of the shortened name nothing changes", named({"plan-new.dwg"}), "", "-new", "DWG",
     named({"plan-new.dwg"})},
    {"the text is found without regard to case", named({"plan-new.dwg", "plan.dwg", "PLAN-NEW.DWG"}), "", "-NEW",
     "DWG", {{"plan.dwg", "plan-new.dwg"}, {"PLAN-NEW.DWG", "PLAN-NEW.DWG"}}},
    {"a type in small letters matches nothing", named({"plan-new.dwg", "plan.dwg"}), "", "-new", "dwg",
     named({"plan-new.dwg", "plan.dwg"})},
    {"only files of the type are treated", named({"plan-new.dxf", "plan.dxf", "b-new.dwg", "b.dwg"}), "", "-new",
     "DXF", {{"plan.dxf", "plan-new.dxf"}, {"b-new.dwg", "b-new.dwg"}, {"b.dwg", "b.dwg"}}},
    {"a second occurrence ends the name", named({"a-x-b-x-c.dwg", "ab"}), "", "-x-", "DWG",
     {{"ab", "a-x-b-x-c.dwg"}}},
    {"an empty text treats no file", named({"plan.dwg", "plan"}), "", "", "DWG", named({"plan.dwg", "plan"})},
    {"an empty type treats the files without an extension", named({"notes-old", "notes", "a-old.dwg", "a.dwg"}),
     "", "-old", "", {{"notes", "notes-old"}, {"a-old.dwg", "a-old.dwg"}, {"a.dwg", "a.dwg"}}},
    {"files in sub-folders are not treated", named({"sub/plan-new.dwg", "sub/plan.dwg"}), "", "-new", "DWG",
     named({"sub/plan-new.dwg", "sub/plan.dwg"})},
    // The cut may not reach into the folder part: no file outside the folder is replaced.
    {"a target outside the folder is left alone", named({"job-x/a.dwg", "job/a.dwg"}), "job-x", "-x", "DWG",
     named({"job-x/a.dwg", "job/a.dwg"})},
};

class DelFilNamTest : public ::testing::TestWithParam<RenameCase> {};

TEST_P(DelFilNamTest, RenamesAsTheCaseSays) {
    const RenameCase& c = GetParam();
    onOwnThread([&] {
        Hosted h;
        for (const auto& [p, content] : c.before) writeFile(h.at("files") / p, content);
        fs::create_directories(h.at("files") / c.folder);
        h.call(u"DelFilNam", {Variant(u16(h.at("files") / c.folder)), Variant(automation::utf16(c.txtDel)),
                              Variant(automation::utf16(c.fType))});
        EXPECT_EQ(contents(h.at("files")), c.after);
        EXPECT_TRUE(h.host.log().entries().empty()) << "the host is not called";
    });
}

INSTANTIATE_TEST_SUITE_P(Cases, DelFilNamTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RenameCase>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST(DelFilNam, AReadOnlyTargetFailsAndBothFilesStay) {
    onOwnThread([] {
        Hosted h;
        const Files before = named({"plan-new.dwg", "plan.dwg", "z-new.dwg", "z.dwg"});
        for (const auto& [p, content] : before) writeFile(h.at("files") / p, content);
        fs::permissions(h.at("files/plan.dwg"), fs::perms::owner_read);
        const auto e = h.error(u"DelFilNam", {Variant(u16(h.at("files"))), Variant(u"-new"), Variant(u"DWG")});
        ASSERT_TRUE(e);
        EXPECT_EQ(e->number(), 70);
        EXPECT_EQ(e->description(), u"Permission denied");
        // The command ends at the failure: the file after it is not treated.
        EXPECT_EQ(contents(h.at("files")), before);
    });
}

TEST(DelFilNam, AMissingFolderFails) {
    onOwnThread([] {
        Hosted h;
        const auto e = h.error(u"DelFilNam", {Variant(u16(h.at("none"))), Variant(u"-new"), Variant(u"DWG")});
        ASSERT_TRUE(e);
        EXPECT_EQ(e->number(), 76);
    });
}

}  // namespace
}  // namespace dravix::documents::testing
