// ChangeLetterCase: one picked text rewritten in the letter case the user chooses, the choice
// remembered as the next default. A multi-line text keeps its formatting codes.
#include <algorithm>
#include <array>

#include "platform/text_case.h"
#include "text/model_space_walk.h"
#include "text/mtext_literals.h"
#include "text/remembered_answers.h"
#include "text/skipped_step.h"
#include "text/text_commands.h"

namespace dravix::text {
namespace {

using automation::Ref;
using host::api::AcadMText;
using host::api::AcadObject;
using host::api::AcadText;

// The case letter of the answer, the word remembered for it and the service that converts.
struct CaseChoice {
  char16_t letter;
  std::u16string_view remembered;
  std::u16string_view service;
};
constexpr std::array<CaseChoice, 4> kChoices{{{u'U', u"Upper", u"UpperCase"},
                                              {u'L', u"Lower", u"LowerCase"},
                                              {u'T', u"Title", u"TitleCase"},
                                              {u'I', u"Invert", u"ReverseCase"}}};

const CaseChoice* choiceOf(std::u16string_view answer) {
  if (answer.empty()) return nullptr;
  const char16_t letter = platform::toUpper(answer.front());
  auto it = std::find_if(kChoices.begin(), kChoices.end(),
                         [&](const CaseChoice& c) { return c.letter == letter; });
  return it == kChoices.end() ? nullptr : &*it;
}

// The case service called through the class's interface on a copy of the text.
std::u16string converted(MethodContext& ctx, const CaseChoice& choice, std::u16string text) {
  Variant copy(std::move(text));
  return automation::toText(ctx.call(choice.service, {automation::byRef(copy)}));
}

// A multi-line text is cut at every "X;" (either case); only what follows the last cut is
// converted.
constexpr std::u16string_view kPieceSeparator = u"X;";

// The content with its last piece's literal text converted. The cuts come back as they were
// written, so nothing that was not converted changes its case.
std::u16string convertedMText(MethodContext& ctx, const CaseChoice* choice,
                              const std::u16string& content) {
  std::size_t lastPiece = 0;
  for (std::size_t at = platform::findNoCase(content, kPieceSeparator); at != platform::npos;
       at = platform::findNoCase(content, kPieceSeparator, at + kPieceSeparator.size()))
    lastPiece = at + kPieceSeparator.size();
  if (!choice) return content;
  return content.substr(0, lastPiece) +
         convertLiterals(std::u16string_view(content).substr(lastPiece), [&](std::u16string text) {
           return converted(ctx, *choice, std::move(text));
         });
}

}  // namespace

Variant changeLetterCase(MethodContext& ctx, CallArgs&) {
  auto& onError = ctx.onError();
  Ref<AcadObject> picked;
  Variant pickPoint;
  onError.step(
      [&] { ctx.document()->Utility()->GetEntity(picked, pickPoint, onNewLine(u"Select Text")); });
  if (onError.failed()) {
    onError.clear();
    return {};
  }
  onError.step([&] { callByName(picked, u"Update"); });

  Ref<AcadText> text;
  Ref<AcadMText> mtext;
  if (onError.test([&] { return picked->ObjectName() == u"AcDbText"; }))
    onError.step([&] { text = textByHandle(ctx, picked->Handle()); });
  else if (onError.test([&] { return picked->ObjectName() == u"AcDbMText"; }))
    onError.step([&] {
      mtext = host::api::as<AcadMText>(ctx.document()->HandleToObject(picked->Handle()));
    });

  std::u16string remembered;
  std::u16string answer;
  onError.step([&] { ctx.document()->Utility()->InitializeUserInput(0, u"U L T I"); });
  onError.step([&] { remembered = recall(kLetterCase); });
  onError.step([&] {
    answer = ctx.document()->Utility()->GetKeyword(
        onNewLine(u"[Upper,Lower,Title,Invert] <" + remembered + u">:"));
  });
  if (answer.empty()) {
    answer = platform::toUpper(std::u16string_view(remembered).substr(0, 1));
    onError.clear();
  } else if (const CaseChoice* choice = choiceOf(answer)) {
    onError.step([&] { remember(kLetterCase, choice->remembered); });
  }

  const CaseChoice* choice = choiceOf(answer);
  std::u16string name;
  onError.step([&] { name = picked->ObjectName(); });
  if (name == u"AcDbText") {
    if (choice)
      onError.step([&] { held(text).setTextString(converted(ctx, *choice, text->TextString())); });
  } else if (name == u"AcDbMText") {
    onError.step(
        [&] { held(mtext).setTextString(convertedMText(ctx, choice, mtext->TextString())); });
  }
  return {};
}

}  // namespace dravix::text
