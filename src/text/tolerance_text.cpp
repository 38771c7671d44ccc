// Tolerencee: one field of a picked geometric tolerance, L or T, replaced by a typed text in
// every tolerance of model space; each changed tolerance gets text colour 2.
#include <vector>

#include "platform/text_case.h"
#include "text/model_space_walk.h"
#include "text/skipped_step.h"
#include "text/text_commands.h"

namespace dravix::text {
namespace {

using automation::Ref;
using host::api::AcadObject;
using host::api::AcadTolerance;

constexpr std::u16string_view kFieldSeparator = u"%%v";
constexpr std::size_t kFieldL = 1, kFieldT = 6;
constexpr std::int32_t kChangedColour = 2;

// The tolerance text cut at every separator, found without regard to case.
std::vector<std::u16string> fieldsOf(const std::u16string& text) {
  std::vector<std::u16string> fields;
  std::size_t from = 0;
  for (std::size_t at = platform::findNoCase(text, kFieldSeparator); at != platform::npos;
       at = platform::findNoCase(text, kFieldSeparator, from)) {
    fields.push_back(text.substr(from, at - from));
    from = at + kFieldSeparator.size();
  }
  fields.push_back(text.substr(from));
  return fields;
}

std::u16string fieldOr(const std::vector<std::u16string>& fields, std::size_t i) {
  return i < fields.size() ? fields[i] : std::u16string();
}

}  // namespace

Variant tolerencee(MethodContext& ctx, CallArgs&) {
  auto& onError = ctx.onError();
  Ref<AcadObject> picked;
  Variant pickPoint;
  onError.step([&] {
    ctx.document()->Utility()->GetEntity(picked, pickPoint, onNewLine(u"Select Tolerence"));
  });
  if (onError.failed()) {
    onError.clear();
    return {};
  }
  onError.step([&] { callByName(picked, u"Update"); });
  Ref<AcadTolerance> chosen;
  onError.step([&] { chosen = byHandle<AcadTolerance>(ctx, picked->Handle()); });
  std::u16string fieldL, fieldT;
  onError.step([&] {
    const auto fields = fieldsOf(held(chosen).TextString());
    fieldL = fieldOr(fields, kFieldL);
    fieldT = fieldOr(fields, kFieldT);
  });

  std::u16string answer;
  onError.step([&] { ctx.document()->Utility()->InitializeUserInput(1, u"L T"); });
  onError.step([&] {
    answer = ctx.document()->Utility()->GetKeyword(onNewLine(
        u"Which Text You Want Replace:[L= " + fieldL + u" Or T= " + fieldT + u" ] L/T ?"));
  });
  const std::u16string oldT = answer == u"L" ? fieldL : fieldT;
  if (answer.empty()) return {};

  std::u16string newT;
  if (!stepDone(onError, [&] {
        newT = ctx.document()->Utility()->GetString(
            true, onNewLine(u"Enter New Text: <" + oldT + u">: "));
      }))
    return {};

  // An empty old text would be found in front of every tolerance text.
  // A failing walk ends the walk alone; each object's steps are skipped one by one.
  if (!oldT.empty())
    onError.step([&] {
      for (const auto& obj : modelSpace(ctx)) {
        if (!onError.test([&] { return obj->ObjectName() == u"AcDbFcf"; })) continue;
        Ref<AcadTolerance> tolerance;
        if (!stepDone(onError, [&] { tolerance = byHandle<AcadTolerance>(ctx, obj->Handle()); }))
          continue;
        std::u16string content;
        if (!stepDone(onError, [&] { content = tolerance->TextString(); })) continue;
        // The whole text is searched, so a field at its very end is found too.
        const std::size_t at = content.find(oldT);
        if (at == std::u16string::npos) continue;
        onError.step([&] {
          tolerance->setTextString(content.substr(0, at) + newT + content.substr(at + oldT.size()));
        });
        onError.step([&] { tolerance->setTextColor(kChangedColour); });
        onError.step([&] { tolerance->Update(); });
      }
    });
  onError.step([&] { ctx.document()->Utility()->Prompt(u"Autocad Ready."); });
  return {};
}

}  // namespace dravix::text
