// dravix: plays the CAD host's macro layer over the headless host, so the drafting commands
// of the library can be run on real drawings from the command line.
#include <CLI/CLI.hpp>

#include "argument_syntax.h"
#include "commands.h"
#include "console.h"
#include "invocation.h"

namespace {

using dravix::tool::Options;

void addBuildOptions(CLI::App& app, Options& o) {
    app.add_option("--release", o.release, "host release to play, which picks the library build")
        ->check(CLI::IsMember({16, 17, 18, 19}))
        ->default_val(17);
    app.add_option("--library", o.library, "the library build's file (default: found beside the program)");
}

void addDrawingOptions(CLI::App& app, Options& o, bool withAnswers) {
    app.add_option("--open", o.open, "open a drawing; repeatable, the last one is active")
        ->allow_extra_args(false)
        ->type_name("FILE");
    if (withAnswers)
        app.add_option("--answer", o.answers, "answer the next prompt; repeatable, in order")
            ->allow_extra_args(false)
            ->type_name("TEXT");
    app.add_flag("--save", o.save, "save the active drawing to its file afterwards");
    app.add_option("--save-as", o.saveAs, "save the active drawing as FILE afterwards")->type_name("FILE");
}

}  // namespace

int main(int argc, char** argv) {
    using namespace dravix::tool;
    Options o;
    CLI::App app{"Runs the drafting commands of the Dravix library on DXF drawings, playing the CAD "
                 "host's macro layer over a headless host.\nWith no command: opens the drawings "
                 "given and saves them (--open FILE --save-as OUT is a plain round trip)."};
    app.require_subcommand(0, 1);
    addBuildOptions(app, o);
    addDrawingOptions(app, o, false);

    auto* call = app.add_subcommand("call", "METHOD [ARG...]: call one method of the library on the open drawings");
    addBuildOptions(*call, o);
    addDrawingOptions(*call, o, true);
    // Everything from the method name on is the call's own: arguments such as -3.5 or --x.
    call->prefix_command();
    call->footer(std::string("Arguments: ") + argumentSyntaxHelp + ".\nAnswers: " + answerSyntaxHelp +
                 "\nWithout --answer, prompts are answered by typing when standard input is a "
                 "terminal, and cancelled otherwise.\nThe host's command line is shown as it "
                 "happens, then the result and every by-reference argument the call wrote back. "
                 "After a failed call nothing is saved.");

    auto* shell = app.add_subcommand("shell", "keep the host open and type calls one per line");
    addBuildOptions(*shell, o);
    shell->add_option("files", o.open, "drawings to open; the last one is active")->type_name("FILE");
    shell->footer("Type METHOD ARG... per line (arguments as for `call`), or .open FILE, .save, "
                  ".saveas FILE, .list, .help, .quit. Prompts are answered by typing; <Esc> or an "
                  "empty input at the end cancels.");

    auto* reg = app.add_subcommand("register", "register the library build (DllRegisterServer)");
    addBuildOptions(*reg, o);
    auto* unreg = app.add_subcommand("unregister", "remove the library build's registration");
    addBuildOptions(*unreg, o);
    auto* list = app.add_subcommand("list", "list the interface's methods from the type information");
    addBuildOptions(*list, o);
    app.footer("Registration and settings live in $DRAVIX_HOME, else $XDG_CONFIG_HOME/dravix, else "
               "~/.config/dravix.\nRun `dravix COMMAND --help` for a command's options.");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? kExitOk : kExitUsage;
    }

    if (*call) {
        auto rest = call->remaining();
        if (rest.empty()) {
            std::fprintf(stderr, "dravix call: expected a METHOD name after the options\n");
            return kExitUsage;
        }
        if (rest.front().starts_with("-")) {
            std::fprintf(stderr, "dravix call: unknown option %s (expected one of --open, --answer, --save, "
                         "--save-as, --release, --library before the method)\n", rest.front().c_str());
            return kExitUsage;
        }
        const std::string method = rest.front();
        rest.erase(rest.begin());
        return runCall(o, method, rest);
    }
    if (*shell) return runShell(o);
    if (*reg) return runRegister(o, false);
    if (*unreg) return runRegister(o, true);
    if (*list) return runList(o);
    if (o.open.empty()) {
        std::fputs(app.help().c_str(), stdout);
        return o.save || o.saveAs ? kExitUsage : kExitOk;
    }
    return runRoundTrip(o);
}
