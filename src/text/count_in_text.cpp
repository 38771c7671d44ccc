// CountInText: counts the single-line texts of model space that hold a typed keyword and
// reports the count with the layers they lie on.
#include <algorithm>
#include <vector>

#include "platform/text_case.h"
#include "text/model_space_walk.h"
#include "text/text_commands.h"

namespace dravix::text {

Variant countInText(MethodContext& ctx, CallArgs&) {
  std::int16_t count = 0;
  // Each layer once by its whole name, in the order first met; names that differ only in
  // letter case count as the same layer.
  std::vector<std::u16string> layers;

  const std::u16string keyword =
      ctx.document()->Utility()->GetString(true, onNewLine(u"Enter KeyWord for search: "));
  if (keyword.empty()) return count;

  for (const auto& obj : modelSpace(ctx)) {
    if (obj->ObjectName() != u"AcDbText") continue;
    const auto text = textByHandle(ctx, obj->Handle());
    if (platform::findNoCase(text->TextString(), keyword) == platform::npos) continue;
    count = automation::checkedInteger16(double(count) + 1);
    const std::u16string layer = text->Layer();
    const bool listed = std::any_of(layers.begin(), layers.end(), [&](const auto& seen) {
      return platform::equalsNoCase(seen, layer);
    });
    if (!listed) layers.push_back(layer);
  }

  std::u16string list;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (i > 0) list += u'-';
    list += layers[i];
  }
  ctx.document()->Utility()->Prompt(onNewLine(u"Count of this specific word ") + keyword +
                                    u" Is: " + automation::toText(Variant(count)) +
                                    u" At Layer/Layers " + list);
  return count;
}

}  // namespace dravix::text
