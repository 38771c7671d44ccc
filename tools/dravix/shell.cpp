// `dravix shell`: one host kept open while the user types calls, with line editing and
// history at a terminal and plain lines from a pipe.
#include <cstdio>
#include <functional>
#include <string>

#include "commands.h"
#include "invocation.h"
#include "line_editor.h"
#include "platform/settings_store.h"
#include "shell_line.h"
#include "value_text.h"

namespace dravix::tool {

namespace {

const char* const kShellHelp =
    "  METHOD ARG...   call a method of the library (arguments as for `dravix call`)\n"
    "  .open FILE      open a drawing and make it active\n"
    "  .save           save the active drawing to its file\n"
    "  .saveas FILE    save the active drawing as FILE\n"
    "  .list           the methods and their parameters\n"
    "  .help           this text\n"
    "  .quit           leave (the end of input does too); nothing is saved unasked\n"
    "At a prompt, type the answer; <Esc> or Ctrl-D cancels it.\n";

// One shell session: the host, the line editor and the status the program will exit with.
class Shell {
public:
    Shell(const Options& o)
        : typed_(console_, editor_), session_(*builds::buildForRelease(o.release), typed_, console_) {
        editor_.keepHistoryIn(platform::storeFolder() / "shell_history");
        for (const auto& file : o.open) run([&] { session_.open(file); });
    }

    int loop() {
        if (editor_.editing()) std::printf("Type .help for the commands, .quit to leave.\n");
        while (auto line = editor_.read("Dravix> ")) {
            editor_.remember(*line);
            if (!command(*line)) break;
        }
        // The exit status tells a script whether any line failed.
        return status_;
    }

private:
    // Runs one line; false when it asks to leave.
    bool command(const std::string& line) {
        std::vector<std::string> words;
        try {
            words = splitShellLine(line);
        } catch (const std::exception& e) {
            fail(kExitUsage, std::string("bad line: ") + e.what());
            return true;
        }
        if (words.empty()) return true;
        const std::string& word = words.front();
        if (word == ".quit" || word == ".exit") return false;
        if (word == ".help") {
            std::fputs(kShellHelp, stdout);
        } else if (word == ".open") {
            if (oneFile(words)) run([&] { session_.open(unquoted(words[1])); });
        } else if (word == ".save") {
            run([&] {
                session_.save();
                console_.printLine("Saved " + session_.activeFile());
            });
        } else if (word == ".saveas") {
            if (oneFile(words))
                run([&] {
                    session_.saveAs(unquoted(words[1]));
                    console_.printLine("Saved " + session_.activeFile());
                });
        } else if (word == ".list") {
            run([&] {
                for (const auto& m : session_.library()->typeInfo().methods)
                    std::printf("  0x%08X  %s\n", static_cast<unsigned>(m.id), signature(m).c_str());
            });
        } else if (word.starts_with(".")) {
            fail(kExitUsage, "unknown command " + word + "; .help lists them");
        } else {
            const int s = invokeWritten(session_, console_, word, std::span(words).subspan(1));
            if (s != kExitOk) status_ = s;
        }
        return true;
    }

    bool oneFile(const std::vector<std::string>& words) {
        if (words.size() == 2) return true;
        fail(kExitUsage, words.front() + " expects one FILE");
        return false;
    }

    // A host failure ends the line, not the shell.
    void run(const std::function<void()>& step) {
        try {
            step();
        } catch (const automation::Error& e) {
            console_.endLine();
            reportError(e, &session_.build());
            status_ = kExitFailed;
        }
    }

    void fail(int status, const std::string& message) {
        complain(message);
        status_ = status;
    }

    Console console_;
    LineEditor editor_;
    TypedAnswers typed_;
    Session session_;
    int status_ = kExitOk;
};

}  // namespace

int runShell(const Options& o) { return Shell(o).loop(); }

}  // namespace dravix::tool
