#include "documents/document_methods.h"

#include <array>

#include "documents/document_commands.h"

namespace dravix::documents {
namespace {

// Every document command, by the method name it answers.
constexpr std::array<frame::MethodEntry, 12> kMethods{{
    {"Unload_TB", &unloadTB},
    {"Unload_Xref", &unloadXref},
    {"SaveAllDrawings", &saveAllDrawings},
    {"SaveAllCurrentDrawings", &saveAllCurrentDrawings},
    {"LoadAllCurrentDrawings", &loadAllCurrentDrawings},
    {"PurgeALLFolder", &purgeAllFolder},
    {"FolderDwgDxf", &folderDwgDxf},
    {"FolderDGN", &folderDgn},
    {"FolderDxfDwg", &folderDxfDwg},
    {"ZoomLayouts", &zoomLayouts},
    {"DeleteLayouts", &deleteLayouts},
    {"DelFilNam", &delFilNam},
}};

}  // namespace

frame::Contribution methods() { return kMethods; }

}  // namespace dravix::documents
