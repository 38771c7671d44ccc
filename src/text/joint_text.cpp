// Joint2Text: appends a second picked single-line text to a first, with a separator, and
// deletes the second when the user chose so; both choices are remembered as the next defaults.
#include "platform/text_case.h"
#include "text/model_space_walk.h"
#include "text/remembered_answers.h"
#include "text/skipped_step.h"
#include "text/text_commands.h"

namespace dravix::text {
namespace {

using automation::Ref;
using host::api::AcadObject;
using host::api::AcadText;

// The blank's own name, in any case, as typed and as remembered.
constexpr std::u16string_view kSpaceName = u"sp";

// A question answered by a typed text with blanks; Enter, or a cancelled question, which
// leaves the answer empty, takes the remembered value.
std::u16string askOrRemembered(MethodContext& ctx, const std::u16string& prompt,
                               const std::u16string& remembered) {
  std::u16string answer;
  ctx.onError().step(
      [&] { answer = ctx.document()->Utility()->GetString(true, onNewLine(prompt)); });
  return answer.empty() ? remembered : answer;
}

// A pick fetched again as a single-line text; the fetch fails (and is recorded) for any other
// object.
Ref<AcadText> pickText(MethodContext& ctx, const Ref<AcadObject>& picked) {
  auto& onError = ctx.onError();
  Ref<AcadText> text;
  onError.step([&] { callByName(picked, u"Update"); });
  onError.step([&] { text = textByHandle(ctx, picked->Handle()); });
  return text;
}

// A pick at `prompt`; false when the error state is set afterwards.
bool pick(MethodContext& ctx, std::u16string_view prompt, Ref<AcadObject>& picked) {
  auto& onError = ctx.onError();
  Variant pickPoint;
  onError.step([&] { ctx.document()->Utility()->GetEntity(picked, pickPoint, onNewLine(prompt)); });
  return !onError.failed();
}

}  // namespace

Variant joint2Text(MethodContext& ctx, CallArgs&) {
  auto& onError = ctx.onError();

  std::u16string rememberedDelete;
  onError.step([&] { rememberedDelete = recall(kDeleteSecond); });
  const std::u16string yesNo =
      askOrRemembered(ctx, u"Do you want to delete second text y/n <" + rememberedDelete + u"> :",
                      rememberedDelete);
  const bool yes = yesNo.starts_with(u'y') || yesNo.starts_with(u'Y');
  onError.step([&] { remember(kDeleteSecond, yes ? u"y" : u"n"); });
  const std::u16string yesNoUpper = platform::toUpper(yesNo);
  const bool deleteSecond = yesNoUpper == u"Y" || yesNoUpper == u"YES";

  std::u16string rememberedSeparator;
  onError.step([&] { rememberedSeparator = recall(kSeparator); });
  std::u16string separator = askOrRemembered(
      ctx, u"Enter Seperator between texts (Enter sp for Space) <" + rememberedSeparator + u"> :",
      rememberedSeparator);
  onError.step([&] { remember(kSeparator, separator); });
  if (platform::toUpper(separator) == u"SP") {
    separator = u" ";
    onError.step([&] { remember(kSeparator, kSpaceName); });
  }

  for (;;) {
    Ref<AcadObject> firstPick, secondPick;
    if (!pick(ctx, u"Select First Text", firstPick)) {
      onError.clear();
      return {};
    }
    const Ref<AcadText> first = pickText(ctx, firstPick);
    if (!pick(ctx, u"Select Second Text", secondPick)) {
      onError.clear();
      return {};
    }
    const Ref<AcadText> second = pickText(ctx, secondPick);
    if (!second) break;

    // The same text twice would be joined to itself and then deleted with its content.
    bool sameText = false;
    onError.step([&] { sameText = held(first).Handle() == second->Handle(); });
    if (!sameText) {
      const bool joined = stepDone(onError, [&] {
        first->setTextString(first->TextString() + separator + second->TextString());
      });
      if (deleteSecond && joined) onError.step([&] { second->Delete(); });
    }
    if (onError.failed()) break;
  }
  onError.step([&] { ctx.document()->Utility()->Prompt(onNewLine(u"Autocad Ready.")); });
  return {};
}

}  // namespace dravix::text
