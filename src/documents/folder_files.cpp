#include "documents/folder_files.h"

#include "automation/conversions.h"
#include "automation/create_object.h"
#include "host/api/acad.h"
#include "platform/file_system_object.h"
#include "platform/text_case.h"

namespace dravix::documents {

using automation::Variant;

namespace {

// Per thread, as the library's module-level objects are.
thread_local Ref<Dispatch> tFileSys;
thread_local Ref<Dispatch> tFolderFile;

std::vector<Ref<Dispatch>> items(const Ref<Dispatch>& collection) {
    std::vector<Ref<Dispatch>> out;
    const auto count = static_cast<std::int32_t>(automation::toDouble(automation::getProperty(collection, u"Count")));
    for (std::int32_t i = 0; i < count; ++i)
        out.push_back(automation::objectOf(automation::getProperty(collection, u"Item", {Variant(i)})));
    return out;
}

}  // namespace

const Ref<Dispatch>& fileSystem() {
    if (!tFileSys) tFileSys = automation::createObject(platform::scripting::kFileSystemClass);
    return tFileSys;
}

Ref<Dispatch>& folderFile() { return tFolderFile; }

Ref<Dispatch> folder(std::u16string_view path) {
    return automation::objectOf(automation::callByName(fileSystem(), u"GetFolder", {Variant(std::u16string(path))}));
}

std::u16string pathOf(const Ref<Dispatch>& fileOrFolder) {
    return automation::toText(automation::getProperty(fileOrFolder, u"Path"));
}

std::vector<Ref<Dispatch>> filesOf(const Ref<Dispatch>& folder) {
    return items(automation::objectOf(automation::getProperty(folder, u"Files")));
}

std::vector<Ref<Dispatch>> subFoldersOf(const Ref<Dispatch>& folder) {
    return items(automation::objectOf(automation::getProperty(folder, u"SubFolders")));
}

std::u16string upperExtension(std::u16string_view path) {
    const Variant ext = automation::callByName(fileSystem(), u"GetExtensionName", {Variant(std::u16string(path))});
    return platform::toUpper(automation::toText(ext));
}

bool hasType(const Ref<Dispatch>& file, std::u16string_view type) { return upperExtension(pathOf(file)) == type; }

Ref<Dispatch> folderIfReadable(MethodContext& ctx, std::u16string_view path) {
    Ref<Dispatch> found;
    ctx.onError().step([&] { found = folder(path); });
    return found;
}

bool openedSkipping(MethodContext& ctx, const Ref<Dispatch>& file) {
    bool opened = false;
    ctx.onError().step([&] {
        openDrawing(ctx, pathOf(file));
        opened = true;
    });
    return opened;
}

void openDrawing(const MethodContext& ctx, const std::u16string& path) {
    ctx.application()->Documents()->Open(path, Variant(), Variant());
}

}  // namespace dravix::documents
