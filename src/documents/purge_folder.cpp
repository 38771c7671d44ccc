// PurgeALLFolder: purges, zooms and saves every DWG file of the folder's immediate sub-folders,
// or of the folder itself when none of them held one. Every failing step is skipped.
#include "documents/document_commands.h"
#include "documents/folder_files.h"
#include "host/api/acad.h"

namespace dravix::documents {
namespace {

constexpr int kPurges = 4;

// One DWG file: opened, purged, zoomed, saved and closed.
void purgeFile(MethodContext& ctx, const Ref<Dispatch>& file) {
    auto& e = ctx.onError();
    if (!openedSkipping(ctx, file)) return;
    for (int i = 0; i < kPurges; ++i) e.step([&] { ctx.document()->PurgeAll(); });
    e.step([&] { ctx.application()->ZoomExtents(); });
    // A failed save is closed without saving, so the file keeps its old content.
    e.step([&] { ctx.document()->Save(); });
    e.step([&] { ctx.document()->Close(Variant(false), Variant()); });
}

}  // namespace

Variant purgeAllFolder(MethodContext& ctx, CallArgs&) {
    auto& e = ctx.onError();
    const std::u16string pathm = ctx.text(0);
    // A DWG file met in a sub-folder, opened or not, keeps the folder's own files untouched.
    bool found = false;

    auto purge = [&](const Ref<Dispatch>& file) { purgeFile(ctx, file); };

    std::vector<Ref<Dispatch>> subFolders;
    e.step([&] { subFolders = subFoldersOf(folder(pathm)); });
    for (const auto& sub : subFolders) found = eachFileOfType(ctx, sub, u"DWG", purge) || found;

    if (!found) eachFileOfType(ctx, folderIfReadable(ctx, pathm), u"DWG", purge);
    return {};
}

}  // namespace dravix::documents
