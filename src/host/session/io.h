// Where the host's questions get their answers and where its command line goes.
#pragma once

#include <cstdio>
#include <deque>
#include <string>
#include <string_view>

namespace dravix::host::session {

// One answer typed at the command line, or Esc.
struct Answer {
    bool cancel = false;
    std::u16string text;  // "" is Enter

    static Answer typed(std::u16string text) { return {false, std::move(text)}; }
    static Answer escape() { return {true, {}}; }
    // The scripted form: "<Esc>" is Esc, anything else is typed as it stands. A pick is a
    // handle ("1F") or a point ("10,20" or "10,20,0", the entity under it).
    static Answer parse(std::u16string_view scripted);
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // The next answer to the question whose prompt was just shown.
    virtual Answer next(std::u16string_view prompt) = 0;
};

// Answers given in advance (tests, the program's --answer); when they run out every further
// question is cancelled, as if the user pressed Esc, so a script never hangs.
class ScriptedInput final : public InputSource {
public:
    ScriptedInput() = default;
    ScriptedInput(std::initializer_list<std::u16string_view> scripted);
    void push(Answer a) { queue_.push_back(std::move(a)); }
    void push(std::u16string_view scripted) { queue_.push_back(Answer::parse(scripted)); }
    std::size_t pending() const noexcept { return queue_.size(); }
    Answer next(std::u16string_view prompt) override;

private:
    std::deque<Answer> queue_;
};

// One line of UTF-8 from a stream per answer; end of input is Esc.
class TerminalInput final : public InputSource {
public:
    explicit TerminalInput(std::FILE* in = stdin) : in_(in) {}
    Answer next(std::u16string_view prompt) override;

private:
    std::FILE* in_;
};

class OutputSink {
public:
    virtual ~OutputSink() = default;
    virtual void write(std::u16string_view text) = 0;
};

// Everything the command line showed, to the character (line breaks as CR LF).
class Transcript final : public OutputSink {
public:
    void write(std::u16string_view text) override { text_.append(text); }
    const std::u16string& text() const noexcept { return text_; }
    void clear() { text_.clear(); }

private:
    std::u16string text_;
};

// UTF-8 to a stream; CR LF becomes the terminal's line end.
class TerminalOutput final : public OutputSink {
public:
    explicit TerminalOutput(std::FILE* out = stdout) : out_(out) {}
    void write(std::u16string_view text) override;

private:
    std::FILE* out_;
};

}  // namespace dravix::host::session
