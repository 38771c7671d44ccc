// Unload_TB and Unload_Xref: each switches the first external reference whose name holds its
// mark between unloaded and loaded, by a toggle of the instance, not by the reference's state.

#include "documents/document_commands.h"
#include "host/api/acad.h"
#include "platform/text_case.h"

namespace dravix::documents {
namespace {

using Toggle = bool frame::InstanceFields::*;

struct XrefToggle {
    std::u16string_view mark;  // found anywhere in the name, without regard to case
    Toggle unloaded;
};

constexpr XrefToggle kTitleBlock{u"TB", &frame::InstanceFields::tbUnloaded};
constexpr XrefToggle kReference{u"ref", &frame::InstanceFields::xrefUnloaded};

void toggle(MethodContext& ctx, const XrefToggle& which) {
    for (const auto& block : host::api::each<host::api::AcadBlock>(ctx.document()->Blocks()->NewEnum())) {
        if (!block->IsXRef()) continue;
        if (platform::findNoCase(block->Name(), which.mark) == platform::npos) continue;
        // The toggle changes before the host is asked, so a failed unload still reads as done.
        bool& unloaded = ctx.fields().*which.unloaded;
        unloaded = !unloaded;
        if (unloaded) block->Unload();
        else block->Reload();
        return;
    }
}

}  // namespace

Variant unloadTB(MethodContext& ctx, CallArgs&) {
    toggle(ctx, kTitleBlock);
    return {};
}

Variant unloadXref(MethodContext& ctx, CallArgs&) {
    toggle(ctx, kReference);
    return {};
}

}  // namespace dravix::documents
