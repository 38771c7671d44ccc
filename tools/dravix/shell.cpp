// `dravix shell`: one host kept open while the user types calls, with line editing and
// history at a terminal and plain lines from a pipe.
#include <editline/readline.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "commands.h"
#include "invocation.h"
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
    "  .quit           leave (end of input does too); nothing is saved unasked\n";

// The next command line; false at the end of input.
bool readCommand(bool terminal, std::string& line) {
    if (terminal) {
        char* got = readline("Dravix> ");
        if (!got) return false;
        line = got;
        std::free(got);
        if (!line.empty()) add_history(line.c_str());
        return true;
    }
    // Prompts read their answers from the same stream, so commands go through stdio too.
    line.clear();
    int c;
    bool any = false;
    while ((c = std::fgetc(stdin)) != EOF) {
        any = true;
        if (c == '\n') break;
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

}  // namespace

int runShell(const Options& o) {
    Console console;
    TypedAnswers typed(console);
    Session session(*builds::buildForRelease(o.release), typed, console);
    const bool terminal = isatty(STDIN_FILENO);
    int status = kExitOk;
    for (const auto& file : o.open) {
        try {
            session.open(file);
        } catch (const automation::Error& e) {
            reportError(e);
            status = kExitFailed;
        }
    }
    if (terminal) std::printf("Type .help for the commands, .quit to leave.\n");

    std::string line;
    while (readCommand(terminal, line)) {
        std::vector<std::string> words;
        try {
            words = splitShellLine(line);
        } catch (const std::exception& e) {
            complain(std::string("bad line: ") + e.what());
            status = kExitUsage;
            continue;
        }
        if (words.empty()) continue;
        const std::string& word = words.front();
        const auto wantsFile = [&](const char* name) {
            if (words.size() == 2) return true;
            complain(std::string(name) + " expects one FILE");
            status = kExitUsage;
            return false;
        };
        try {
            if (word == ".quit" || word == ".exit") break;
            if (word == ".help") {
                std::fputs(kShellHelp, stdout);
            } else if (word == ".open") {
                if (wantsFile(".open")) session.open(unquoted(words[1]));
            } else if (word == ".save") {
                session.save();
                console.printLine("Saved " + session.activeFile());
            } else if (word == ".saveas") {
                if (wantsFile(".saveas")) {
                    session.saveAs(unquoted(words[1]));
                    console.printLine("Saved " + session.activeFile());
                }
            } else if (word == ".list") {
                for (const auto& m : session.library()->typeInfo().methods)
                    std::printf("  0x%08X  %s\n", static_cast<unsigned>(m.id), signature(m).c_str());
            } else if (word.starts_with(".")) {
                complain("unknown command " + word + "; .help lists them");
                status = kExitUsage;
            } else {
                const int s = invokeWritten(session, console, word, std::span(words).subspan(1));
                if (s != kExitOk) status = s;
            }
        } catch (const automation::Error& e) {
            reportError(e, &session.build());
            status = kExitFailed;
        }
    }
    // The exit status tells a script whether any line failed.
    return status;
}

}  // namespace dravix::tool
