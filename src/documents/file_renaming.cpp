// DelFilNam: takes a text out of the names of the files of one type in a folder, and lets each
// such file replace the file that already bears the shortened name. No error handling.
#include <optional>

#include "automation/conversions.h"
#include "documents/document_commands.h"
#include "documents/folder_files.h"
#include "platform/text_case.h"

namespace dravix::documents {
namespace {

bool isSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

// The piece before the first occurrence of `cut` (found without regard to case) joined to the
// piece between the first and the second; nothing when `cut` is empty or absent.
std::optional<std::u16string> shortened(const std::u16string& path, const std::u16string& cut) {
    if (cut.empty()) return std::nullopt;
    const auto first = platform::matchNoCase(path, cut);
    if (!first) return std::nullopt;
    const std::size_t rest = first->position + first->length;
    const auto second = platform::matchNoCase(path, cut, rest);
    const std::size_t end = second ? second->position : path.size();
    return path.substr(0, first->position) + path.substr(rest, end - rest);
}

// A target stays a file directly in the folder the caller named: a cut that reaches into the
// folder part of the path would aim at a file elsewhere.
bool directlyIn(const std::u16string& target, const std::u16string& folderPath) {
    std::size_t at = target.size();
    while (at > 0 && !isSeparator(target[at - 1])) --at;
    if (at == 0) return false;
    const std::u16string_view name = std::u16string_view(target).substr(at);
    if (name.empty() || name == u"." || name == u"..") return false;
    return std::u16string_view(target).substr(0, at - 1) == folderPath;
}

bool exists(const std::u16string& path) {
    return automation::toDouble(automation::callByName(fileSystem(), u"FileExists", {Variant(path)})) != 0;
}

}  // namespace

Variant delFilNam(MethodContext& ctx, CallArgs&) {
    const std::u16string pathm = ctx.text(0);
    const std::u16string txtDel = ctx.text(1);
    const std::u16string fType = ctx.text(2);

    const Ref<Dispatch> folderObj = folder(pathm);
    const std::u16string folderPath = pathOf(folderObj);
    for (const auto& file : filesOf(folderObj)) {
        const std::u16string path = pathOf(file);
        if (upperExtension(path) != fType) continue;
        // A file gone since the folder was listed is not treated.
        if (!exists(path)) continue;
        const auto target = shortened(path, txtDel);
        if (!target || !directlyIn(*target, folderPath)) continue;
        // Only where the shortened name is taken; the file then takes it over in one step, so
        // the old file is never gone before the new one bears its name.
        if (exists(*target))
            automation::callByName(fileSystem(), u"ReplaceFile", {Variant(path), Variant(*target)});
    }
    return {};
}

}  // namespace dravix::documents
