// What the folder commands share: this thread's file-system object `FileSys` and file loop
// variable `FolderFile`, the folder listings read through them, the extension test, and
// opening a drawing file of a folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "automation/dispatch.h"
#include "frame/method_context.h"

namespace dravix::documents {

using automation::Dispatch;
using automation::Ref;
using frame::MethodContext;

// FileSys, created from the scripting runtime's file-system class when this thread has none
// yet; kept until the library goes.
const Ref<Dispatch>& fileSystem();
// FolderFile: the loop variable of the folder loops; it keeps the file a loop left in it.
Ref<Dispatch>& folderFile();

// The folder object of `path` (fails when it does not exist or cannot be read).
Ref<Dispatch> folder(std::u16string_view path);
// A folder object's `Path`.
std::u16string pathOf(const Ref<Dispatch>& fileOrFolder);
// The file objects of a folder's `Files` (or its `SubFolders`), read by name at run time, as
// the folder listed them when they were read.
std::vector<Ref<Dispatch>> filesOf(const Ref<Dispatch>& folder);
std::vector<Ref<Dispatch>> subFoldersOf(const Ref<Dispatch>& folder);

// FileSys's GetExtensionName of `path`, upper-cased.
std::u16string upperExtension(std::u16string_view path);
// The extension test: the file's upper-cased extension is `type` ("DWG", "DXF", "DGN").
bool hasType(const Ref<Dispatch>& file, std::u16string_view type);

// Skipping failures: the folder object of `path`, or none when it cannot be read.
Ref<Dispatch> folderIfReadable(MethodContext& ctx, std::u16string_view path);

// Skipping failures: the files of `folderObj` (none when it is none or its files cannot be
// listed) that pass the extension test for `type`, each put in FolderFile for its turn; a test
// that cannot be evaluated counts as passed. Whether any file passed.
template <class F>
bool eachFileOfType(MethodContext& ctx, const Ref<Dispatch>& folderObj, std::u16string_view type, F&& body) {
    auto& e = ctx.onError();
    std::vector<Ref<Dispatch>> files;
    if (folderObj) e.step([&] { files = filesOf(folderObj); });
    bool any = false;
    for (const auto& file : files) {
        folderFile() = file;
        if (!e.test([&] { return hasType(folderFile(), type); })) continue;
        any = true;
        body(folderFile());
    }
    return any;
}

// Skipping failures: opens the file; false when it did not open, and then nothing more is to
// be sent for it, so the drawing active before stays untouched.
bool openedSkipping(MethodContext& ctx, const Ref<Dispatch>& file);

// Opens a drawing file by its path alone; afterwards every step of the file goes to the active
// document. The document Open returns is not kept.
void openDrawing(const MethodContext& ctx, const std::u16string& path);

}  // namespace dravix::documents
