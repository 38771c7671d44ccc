// The host's command line on the program's standard output, and the two ways its questions
// are answered: from the answers given on the command line, or by the user at the terminal.
#pragma once

#include <string_view>

#include "host/session/io.h"

namespace dravix::tool {

class Console final : public host::session::OutputSink {
public:
    void write(std::u16string_view text) override;
    // Our own lines (results, messages) start on a line of their own.
    void printLine(std::string_view utf8);
    // Ends the host's current line, if it has begun one.
    void endLine();
    // The user ended a line by typing Enter.
    void userEndedLine() { atLineStart_ = true; }

private:
    host::session::TerminalOutput out_;
    bool atLineStart_ = true;
};

// Answers given in advance ("--answer"), each shown after its prompt as if typed; when they
// run out every further question is cancelled, so a script never waits.
class GivenAnswers final : public host::session::InputSource {
public:
    GivenAnswers(Console& console) : console_(console) {}
    void push(std::u16string_view scripted) { queue_.push(scripted); }
    std::size_t unused() const noexcept { return queue_.pending(); }
    host::session::Answer next(std::u16string_view prompt) override;

private:
    Console& console_;
    host::session::ScriptedInput queue_;
};

// The user types each answer at the terminal.
class TypedAnswers final : public host::session::InputSource {
public:
    TypedAnswers(Console& console) : console_(console) {}
    host::session::Answer next(std::u16string_view prompt) override;

private:
    Console& console_;
    host::session::TerminalInput in_;
};

// How an answer is written, for help texts.
extern const char* const answerSyntaxHelp;

}  // namespace dravix::tool
