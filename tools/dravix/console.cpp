#include "console.h"

#include <cstdio>

#include "automation/utf.h"

namespace dravix::tool {

const char* const answerSyntaxHelp =
    "each --answer is typed at the next prompt: a number, a keyword or a text as it stands; an "
    "empty text is Enter; a pick is an entity handle (1F) or a point (x,y or x,y,z: the entity "
    "under it); <Esc> cancels. When the answers run out, further prompts are cancelled.";

void Console::write(std::u16string_view text) {
    if (text.empty()) return;
    out_.write(text);
    atLineStart_ = text.back() == u'\n';
}

void Console::endLine() {
    if (!atLineStart_) std::fputc('\n', stdout);
    std::fflush(stdout);
    atLineStart_ = true;
}

void Console::printLine(std::string_view utf8) {
    endLine();
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    atLineStart_ = true;
}

host::session::Answer GivenAnswers::next(std::u16string_view prompt) {
    auto answer = queue_.next(prompt);
    // The host's own word for a cancelled prompt.
    console_.write(answer.cancel ? std::u16string_view(u"*Cancel*") : std::u16string_view(answer.text));
    return answer;
}

host::session::Answer TypedAnswers::next(std::u16string_view prompt) {
    auto answer = in_.next(prompt);
    console_.userEndedLine();
    return answer;
}

}  // namespace dravix::tool
