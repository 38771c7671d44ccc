// ZoomLayouts and DeleteLayouts: the paper layouts of the active drawing zoomed to extents in
// turn, and the paper layouts deleted from every DWG file of a folder. No error handling.
#include "automation/dispatch.h"
#include "documents/document_commands.h"
#include "documents/folder_files.h"
#include "host/api/acad.h"

namespace dravix::documents {
namespace {

using host::api::AcadLayout;

// Every layout but the one named exactly "Model" is a paper layout.
bool isPaperLayout(const Ref<AcadLayout>& layout) { return layout->Name() != u"Model"; }

auto layoutsOf(const MethodContext& ctx) { return host::api::each<AcadLayout>(ctx.document()->Layouts()->NewEnum()); }

}  // namespace

Variant zoomLayouts(MethodContext& ctx, CallArgs&) {
    for (const auto& layout : layoutsOf(ctx)) {
        if (!isPaperLayout(layout)) continue;
        ctx.document()->setActiveLayout(layout);
        automation::callByName(host::api::dispatchOf(layout->Application()), u"ZoomExtents");
    }
    ctx.document()->Save();
    return {};
}

Variant deleteLayouts(MethodContext& ctx, CallArgs&) {
    const std::u16string pathm = ctx.text(0);
    // Before the folder is looked at: the active drawing goes, its changes discarded.
    ctx.document()->Close(Variant(false), Variant());
    for (const auto& file : filesOf(folder(pathm))) {
        folderFile() = file;
        if (!hasType(folderFile(), u"DWG")) continue;
        openDrawing(ctx, pathOf(folderFile()));
        for (const auto& layout : layoutsOf(ctx)) {
            if (isPaperLayout(layout)) layout->Delete();
            else ctx.document()->setActiveLayout(layout);
        }
        ctx.document()->Save();
        ctx.document()->Close(Variant(false), Variant());
    }
    return {};
}

}  // namespace dravix::documents
