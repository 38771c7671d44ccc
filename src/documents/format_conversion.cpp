// FolderDwgDxf, FolderDxfDwg and FolderDGN: every DWG file of a folder saved as DXF in the
// format of the host's year, every DXF file saved in the host's default format, and the import
// command started once for each DGN file.
#include <array>
#include <optional>

#include "automation/conversions.h"
#include "documents/document_commands.h"
#include "documents/folder_files.h"
#include "host/api/acad.h"

namespace dravix::documents {
namespace {

// The host's release year to the save-as type of the DXF format that release writes.
struct YearFormat {
    std::int16_t first, last;
    std::int32_t saveAsType;
};
constexpr std::array<YearFormat, 2> kDxfByYear{{
    {2004, 2009, 25},  // DXF in the 2004 file format
    {2010, 2013, 49},  // DXF in the 2010 file format
}};

std::optional<std::int32_t> dxfTypeFor(std::int16_t year) {
    for (const auto& row : kDxfByYear)
        if (year >= row.first && year <= row.last) return row.saveAsType;
    return std::nullopt;
}

// The file's full path without its dot and three-letter extension; the host adds the
// extension of the format it saves in.
std::u16string saveAsName(const std::u16string& path) {
    return path.size() >= 4 ? path.substr(0, path.size() - 4) : std::u16string();
}

// An object variable that was never set fails where it is used, with error 91.
host::api::AcadPreferencesOpenSave& required(const Ref<host::api::AcadPreferencesOpenSave>& openSave) {
    if (!openSave) throw automation::Error::system(automation::err::objectNotSet);
    return *openSave;
}

}  // namespace

Variant folderDwgDxf(MethodContext& ctx, CallArgs&) {
    auto& e = ctx.onError();
    const std::u16string pathm = ctx.text(0);

    Ref<host::api::AcadPreferencesOpenSave> openSave;
    e.step([&] { openSave = ctx.application()->Preferences()->OpenSave(); });
    std::int32_t remembered = 0;
    e.step([&] { remembered = required(openSave).SaveAsType(); });
    std::int16_t year = 0;
    e.step([&] {
        Variant caption(ctx.application()->Caption());
        year = automation::checkedInteger16(automation::toDouble(ctx.call(u"GetNs", {automation::byRef(caption)})));
    });
    const std::optional<std::int32_t> dxfType = dxfTypeFor(year);

    eachFileOfType(ctx, folderIfReadable(ctx, pathm), u"DWG", [&](const Ref<Dispatch>& file) {
        if (!openedSkipping(ctx, file)) return;
        e.step([&] {
            if (dxfType) required(openSave).setSaveAsType(*dxfType);
        });
        e.step([&] {
            const std::int32_t type = required(openSave).SaveAsType();
            ctx.document()->SaveAs(saveAsName(pathOf(file)), Variant(type), Variant());
        });
        e.step([&] { ctx.application()->ZoomExtents(); });
        e.step([&] { ctx.document()->Close(Variant(true), Variant()); });
        e.step([&] { required(openSave).setSaveAsType(remembered); });
    });
    return {};
}

Variant folderDxfDwg(MethodContext& ctx, CallArgs&) {
    auto& e = ctx.onError();
    eachFileOfType(ctx, folderIfReadable(ctx, ctx.text(0)), u"DXF", [&](const Ref<Dispatch>& file) {
        if (!openedSkipping(ctx, file)) return;
        e.step([&] { ctx.document()->SaveAs(saveAsName(pathOf(file)), Variant(), Variant()); });
        e.step([&] { ctx.application()->ZoomExtents(); });
        e.step([&] { ctx.document()->Close(Variant(true), Variant()); });
    });
    return {};
}

Variant folderDgn(MethodContext& ctx, CallArgs&) {
    // No error handling: the first failure ends the command with the commands sent so far.
    for (const auto& file : filesOf(folder(ctx.text(0)))) {
        folderFile() = file;
        if (!hasType(folderFile(), u"DGN")) continue;
        ctx.document()->SendCommand(u"IMPORT");
        ctx.application()->ZoomExtents();
    }
    return {};
}

}  // namespace dravix::documents
