// TextIndex: numbers the picked single-line texts in picking order, "1) ", "2) " ... or
// "A) ", "B) " ..., the choice remembered as the next default.
#include <string>

#include "automation/utf.h"
#include "text/model_space_walk.h"
#include "text/remembered_answers.h"
#include "text/skipped_step.h"
#include "text/text_commands.h"

namespace dravix::text {
namespace {

using automation::Ref;
using host::api::AcadObject;
using host::api::AcadText;

constexpr std::u16string_view kLetters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The k-th pick's index: its number, or its letter (none from the 27th on).
std::u16string indexOf(bool letters, int k) {
  if (!letters) return automation::utf16(std::to_string(k));
  return k <= int(kLetters.size()) ? std::u16string(1, kLetters[k - 1]) : std::u16string();
}

}  // namespace

Variant textIndex(MethodContext& ctx, CallArgs&) {
  auto& onError = ctx.onError();
  std::u16string remembered;
  std::u16string answer;
  onError.step([&] { remembered = recall(kIndexMode); });
  onError.step([&] { ctx.document()->Utility()->Prompt(onNewLine(u"Put Text Index")); });
  onError.step([&] { ctx.document()->Utility()->InitializeUserInput(0, u"N L"); });
  onError.step([&] {
    answer = ctx.document()->Utility()->GetKeyword(
        onNewLine(u"[Numbers,Letters] <" + remembered + u">:"));
  });

  bool letters = false;
  if (answer.starts_with(u'N')) {
    letters = false;
  } else if (answer.starts_with(u'L')) {
    letters = true;
  } else {
    letters = !remembered.starts_with(u'N');
    answer = remembered;
  }
  onError.step([&] { remember(kIndexMode, std::u16string_view(answer).substr(0, 1)); });

  for (int counter = 1;; ++counter) {
    Ref<AcadObject> picked;
    Variant pickPoint;
    onError.step([&] {
      ctx.document()->Utility()->GetEntity(picked, pickPoint, onNewLine(u"Select Text"));
    });
    if (onError.failed()) {
      onError.clear();
      return {};
    }
    onError.step([&] { callByName(picked, u"Update"); });
    Ref<AcadText> text;
    if (!stepDone(onError, [&] { text = textByHandle(ctx, picked->Handle()); })) break;
    onError.step(
        [&] { text->setTextString(indexOf(letters, counter) + u") " + text->TextString()); });
    if (onError.failed()) break;
  }
  onError.step([&] { ctx.document()->Utility()->Prompt(onNewLine(u"Autocad Ready.")); });
  return {};
}

}  // namespace dravix::text
