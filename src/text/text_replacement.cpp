// ReplaceT, ReplaceTL and ReplaceInT: replace or delete the contents of single-line texts of
// model space. Each test reads all its operands (none is skipped because another failed), and
// each text is changed or deleted at once, before the walk reads the next object.
#include "platform/text_case.h"
#include "text/model_space_walk.h"
#include "text/text_commands.h"

namespace dravix::text {
namespace {

using automation::Ref;
using host::api::AcadText;

// The whole-content replacement shared by ReplaceT and ReplaceTL: `onLayer` tells whether a
// text counts as being on the wanted layer.
template <class OnLayer>
void replaceWhole(MethodContext& ctx, const std::u16string& oldT, const std::u16string& newT,
                  OnLayer onLayer) {
  for (const auto& obj : modelSpace(ctx)) {
    if (obj->ObjectName() != u"AcDbText") continue;
    const Ref<AcadText> text = textByHandle(ctx, obj->Handle());
    if ((!newT.empty()) & (text->TextString() == oldT) & onLayer(text))
      text->setTextString(newT);
    if (newT.empty() & (text->TextString() == oldT) & onLayer(text)) text->Delete();
  }
}

// The first occurrence of `oldT` in `content`, found without regard to case; an empty text
// or an empty `oldT` has none.
std::optional<platform::TextMatch> firstOccurrence(const std::u16string& content,
                                                   const std::u16string& oldT) {
  if (content.empty() || oldT.empty()) return std::nullopt;
  return platform::matchNoCase(content, oldT);
}

}  // namespace

Variant replaceT(MethodContext& ctx, CallArgs&) {
  replaceWhole(ctx, ctx.text(0), ctx.text(1), [](const Ref<AcadText>&) { return true; });
  return {};
}

Variant replaceTL(MethodContext& ctx, CallArgs&) {
  const std::u16string layer = ctx.text(2);
  replaceWhole(ctx, ctx.text(0), ctx.text(1),
               [&](const Ref<AcadText>& text) { return text->Layer() == layer; });
  return {};
}

Variant replaceInT(MethodContext& ctx, CallArgs&) {
  const std::u16string oldT = ctx.text(0);
  const std::u16string newT = ctx.text(1);
  const std::u16string layerName = ctx.text(2);
  const bool leading = ctx.flag(3) && !layerName.empty();
  const bool onlyFirst = ctx.flag(4);

  for (const auto& obj : modelSpace(ctx)) {
    // Both tests read the object, the layer one even when no layer is asked for.
    const bool isText = obj->ObjectName() == u"AcDbText";
    const bool onLayer = layerName.empty() | (layerByName(obj) == layerName);
    if (!(isText & onLayer)) continue;
    const Ref<AcadText> text = textByHandle(ctx, obj->Handle());

    // Deletion mode takes whole, case-sensitive matches and never stops early.
    if (newT.empty()) {
      if (text->TextString() == oldT) text->Delete();
      continue;
    }

    const std::u16string content = text->TextString();
    const auto found = firstOccurrence(content, oldT);
    bool changed = false;
    if (leading) {
      if (found && found->position == 0) {
        const std::size_t n = std::min(oldT.size(), content.size());
        text->setTextString(newT + content.substr(n));
        changed = true;
      }
    } else if (found) {
      text->setTextString(content.substr(0, found->position) + newT +
                          content.substr(found->position + found->length));
      changed = true;
    }
    if (changed && onlyFirst) break;
  }
  return {};
}

}  // namespace dravix::text
