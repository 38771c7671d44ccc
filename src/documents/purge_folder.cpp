// PurgeALLFolder: purges, zooms and saves every DWG file of the folder's immediate sub-folders,
// or of the folder itself when none of them held one. Every failing step is skipped.
#include "documents/document_commands.h"
#include "documents/folder_files.h"
#include "host/api/acad.h"

namespace dravix::documents {
namespace {

constexpr int kPurges = 4;

// One DWG file: opened, purged, zoomed, saved and closed. Nothing is sent for a file that did
// not open, so the drawing active before stays untouched.
void purgeFile(MethodContext& ctx, const Ref<Dispatch>& file) {
    auto& e = ctx.onError();
    bool opened = false;
    e.step([&] {
        openDrawing(ctx, pathOf(file));
        opened = true;
    });
    if (!opened) return;
    for (int i = 0; i < kPurges; ++i) e.step([&] { ctx.document()->PurgeAll(); });
    e.step([&] { ctx.application()->ZoomExtents(); });
    // A failed save is closed without saving, so the file keeps its old content.
    e.step([&] { ctx.document()->Save(); });
    e.step([&] { ctx.document()->Close(Variant(false), Variant()); });
}

// The DWG files directly in `folderObj`, each in FolderFile in turn; whether one was met.
bool purgeFiles(MethodContext& ctx, const Ref<Dispatch>& folderObj) {
    auto& e = ctx.onError();
    std::vector<Ref<Dispatch>> files;
    e.step([&] { files = filesOf(folderObj); });
    bool found = false;
    for (const auto& file : files) {
        folderFile() = file;
        if (!e.test([&] { return hasType(folderFile(), u"DWG"); })) continue;
        purgeFile(ctx, folderFile());
        found = true;  // a file that did not open counts as met
    }
    return found;
}

}  // namespace

Variant purgeAllFolder(MethodContext& ctx, CallArgs&) {
    auto& e = ctx.onError();
    const std::u16string pathm = ctx.text(0);
    bool found = false;

    std::vector<Ref<Dispatch>> subFolders;
    e.step([&] { subFolders = subFoldersOf(folder(pathm)); });
    for (const auto& sub : subFolders) found = purgeFiles(ctx, sub) || found;

    if (!found) {
        Ref<Dispatch> own;
        e.step([&] { own = folder(pathm); });
        if (own) purgeFiles(ctx, own);
    }
    return {};
}

}  // namespace dravix::documents
