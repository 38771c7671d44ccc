// The folder commands through a library build as the host loads it: registered by its own
// export, created by programmatic identifier inside the running host, its FileSys made from
// the class the host offers.
#include "documents_fixture.h"

#include <dlfcn.h>

#include "automation/create_object.h"
#include "automation/server_exports.h"

namespace dravix::documents::testing {
namespace {

TEST(LibraryBuild, FolderCommandsRunInsideTheLoadedLibrary) {
    onOwnThread([] {
        Hosted h;
        const auto path = fs::path(DRAVIX_LIBRARY_DIR) / "Dravix2007.so";
        void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << ::dlerror();
        auto registerServer = reinterpret_cast<automation::DllRegisterServerFn>(::dlsym(library, "DllRegisterServer"));
        ASSERT_EQ(registerServer(), 0);
        auto obj = automation::createObject(u"DravixMenu.Dravix17");

        h.copy("plan.dxf", "batch/A/one.dwg");
        writeFile(h.at("batch/A/one-new.dwg"), "new");
        automation::callByName(obj, u"PurgeALLFolder", {Variant(u16(h.at("batch")))});
        EXPECT_EQ(h.logged(LogKind::Purge).size(), 4u);
        automation::callByName(obj, u"DelFilNam", {Variant(u16(h.at("batch/A"))), Variant(u"-new"), Variant(u"DWG")});
        EXPECT_EQ(contents(h.at("batch")), (std::map<std::string, std::string>{{"A/one.dwg", "new"}}));
    });
}

}  // namespace
}  // namespace dravix::documents::testing
