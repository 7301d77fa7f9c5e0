// kelvane: a keyboard-driven viewer for NEC-2 output files.
// main picks the front end, runs the program on the console, and is the one
// place where a stopped run is reported and the screen restored.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "console/console.h"
#include "console/printable_name.h"
#include "console/program_stop.h"
#include "console/standard_output.h"
#include "files/whole_file.h"
#include "frontend/display_status.h"
#include "frontend/scripted_host.h"
#include "frontend/interrupt.h"
#include "frontend/key_script.h"
#include "frontend/run_options.h"
#include "frontend/snapshot.h"
#include "terminal/terminal_host.h"
#include "hardcopy/printer_channel.h"
#include "records/stop_message_line.h"
#include "records/view_choices.h"
#include "shell/input_deck.h"
#include "shell/reference_files.h"
#include "shell/report_table.h"
#include "shell/standard_error.h"
#include "shell/start_up.h"
#include "shell/stop_advice.h"
#include "shell/viewed_file.h"
#if KELVANE_WINDOW
#include "window/window_host.h"
#endif

namespace {

using namespace kelvane;

constexpr int kUsageStatus = 2;

#ifndef KELVANE_WINDOW
#define KELVANE_WINDOW 0
#endif
constexpr bool kWindowBuilt = KELVANE_WINDOW != 0;

constexpr const char* kNoTerminalText =
    "kelvane: there is no terminal to show the screen on (standard input and output are not both a terminal).\n"
    "Run it in a terminal, or choose what to do:\n"
    "  --display=terminal|window   show the screen there (a window needs a graphical display)\n"
    "  --keys=SCRIPT               type these keys without a screen (with --snapshot=PATH to keep the last one)\n"
    "  --info                      print what the file holds\n"
    "  --sweep                     print the file's frequency sweep as CSV\n";

// A graphical display is there to open a window on.
bool graphicalDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

// The title of the window, and of the terminal where it shows one.
std::string windowTitle(const RunOptions& options) {
    const std::string& file = options.commandLineText;
    return file.empty() ? "kelvane" : "kelvane - " + file;
}

std::unique_ptr<ConsoleHost> openWindow([[maybe_unused]] const RunOptions& options) {
#if KELVANE_WINDOW
    return std::make_unique<WindowHost>(windowTitle(options));
#else
    throw DisplayUnavailable("this build has no desktop window");  // refused with the options already
#endif
}

// The host showing `display`; when a window chosen by default cannot be
// opened, `display` becomes what was chosen instead.
std::unique_ptr<ConsoleHost> makeHost(DisplayChoice& display, const RunOptions& options, bool onTerminal) {
    std::unique_ptr<ConsoleHost> shown;
    switch (display) {
    case DisplayChoice::Terminal:
    case DisplayChoice::TerminalText:
        shown = std::make_unique<TerminalHost>(display == DisplayChoice::Terminal, windowTitle(options));
        break;
    case DisplayChoice::Window:
        try {
            shown = openWindow(options);
        } catch (const DisplayUnavailable&) {
            // Chosen only because a display seemed to be there: fall back to
            // what would have been chosen without one.
            if (options.display != DisplayChoice::Auto) throw;
            display = resolveDisplay(options, false, onTerminal);
            return makeHost(display, options, onTerminal);
        }
        break;
    case DisplayChoice::Auto:
    case DisplayChoice::Headless:
        break;
    }
    // A key script plays on whatever shows the screens; headless runs are
    // always scripted (with no script, the first wait for a key ends them).
    if (!options.keys && shown) return shown;
    return std::make_unique<ScriptedHost>(parseKeyScript(options.keys.value_or("")), std::move(shown));
}

// Two names of which at least one names nothing yet (an input deck's output
// before the engine wrote it): the same place once both are made absolute.
bool samePlace(const std::string& first, const std::string& second) {
    std::error_code error;
    const auto a = std::filesystem::weakly_canonical(first, error);
    if (error) return false;
    const auto b = std::filesystem::weakly_canonical(second, error);
    return !error && a == b;
}

bool sameName(const std::string& first, const std::string& second) {
    return sameFile(first, second) || samePlace(first, second);
}

// Why the files asked for (snapshot, preview, printer) cannot be written: not a file (a FIFO, a
// device, a folder), or the file being viewed (the printer file neither) (named as typed, or as the
// program finds it), or, for an input deck, the output the engine writes.
// Empty when they can. Reads a file only when a name clashes with a deck's
// output, so the check costs nothing on a long file.
std::string whyOutputsRefused(const RunOptions& options, const std::string& typed, const std::string& found) {
    // The printer may well be a device or a FIFO, but not the viewed file
    // either, whether named or the default one.
    const std::optional<std::string> printer = choosePrinterPath(options.printer);
    const std::pair<const char*, const std::optional<std::string>*> outputs[] = {
        {"--snapshot", &options.snapshot}, {"--print-preview", &options.printPreview}, {"--printer", &printer}};
    for (const auto& [option, path] : outputs) {
        if (!*path) continue;
        const std::string& written = **path;
        const bool isPrinter = path == &printer;
        if (std::string why = isPrinter ? std::string() : whyNotAFile(written); !why.empty())
            return std::string(option) + ": " + written + " " + why + ", not a file a picture can be written to";
        for (const std::string& file : {typed, found}) {
            if (file.empty()) continue;
            std::string viewed;
            if (sameName(written, file)) viewed = file;
            else if (const std::string output = deckOutputPath(file).string();
                     sameName(written, output) && isInputDeck(file))
                viewed = output;
            if (viewed.empty()) continue;
            const std::string why =
                written + " is " + (viewed == written ? "" : viewed + ", ") + "the file being viewed";
            if (isPrinter && !options.printer)
                return "the printer file " + why + ": name another printer with --printer=FILE";
            return std::string(option) + ": " + why;
        }
    }
    return {};
}

void reportOnConsole(Console& console, const ProgramStop& stop) {
    if (console.cursorColumn() != 1) console.lineEnd();
    console.writeLine(stop.message() + " " + stop.place());
}

// A window started from a desktop has no terminal beside it: the stop report
// stays in it until a key is pressed or the window is closed.
void holdStopReport(Console& console) {
    console.setPointerNavigation(false);  // a wheel turned is no key pressed
    try {
        // Keys typed before the report showed (a second Enter) do not end it.
        while (!console.pollKey().empty()) {
        }
        console.waitKey();
    } catch (const ScriptEnded&) {
    } catch (const DisplayClosed&) {
    } catch (const Interrupted&) {
        // The run has stopped already; its status stays the stop's.
    }
}

// The view choices of the command line; a word the program does not know
// is a usage error naming its option.
ViewChoices viewChoicesOf(const RunOptions& options) {
    ViewChoices view;
    if (options.field) {
        const std::optional<DrawnField> field = parseDrawnField(*options.field);
        if (!field) throw OptionError("--field must be theta, phi or total, not '" + *options.field + "'");
        view.field = *field;
        view.fieldChosen = true;
        view.fieldOrCutAsked = true;
    }
    if (options.form) {
        view.form = parsePlotForm(*options.form);
        if (!view.form) throw OptionError("--form must be polar, lpolar or linear, not '" + *options.form + "'");
    }
    if (options.cut) {
        const std::optional<double> angle = commandLineNumber(*options.cut);
        if (!angle) throw OptionError("--cut must be an angle in degrees, not '" + *options.cut + "'");
        view.cutAngle = *angle;
        view.fieldOrCutAsked = true;
    }
    view.labelled = options.field || options.form || options.cut || options.result;
    return view;
}

// What the command line asks for, read and checked before anything runs.
struct CommandLine {
    RunOptions options;
    ViewChoices view;
    ViewedFile file;                    // the file it names, as found
    std::vector<std::string> compared;  // the files named after the first
    EngineCommand engine;               // --engine, else KELVANE_ENGINE, else nec2c's own
};

// The options, the view choices and the files compared; a usage error is
// thrown (OptionError or another std::exception) with the text to say.
CommandLine readCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    RunOptions& options = line.options;
    options = parseRunOptions(arguments);
    // A bad KELVANE_ENGINE does not keep --help or --version from answering.
    if (!options.help && !options.version) line.engine = engineCommandFor(options, std::getenv(kEngineVariable));
    line.compared = comparedFileNames(options.fileWords);
    if (!line.compared.empty()) options.commandLineText = options.fileWords.front();
    if (const std::string why = whyTooManyFiles(options.reports, options.fileWords.size()); !why.empty())
        throw OptionError(why);
    if (options.keys) parseKeyScript(*options.keys);  // reject a bad script before anything runs
    line.view = viewChoicesOf(options);
    if (options.display == DisplayChoice::Window && !kWindowBuilt)
        throw OptionError("this build has no desktop window: --display=window is not available");
    line.file = commandLineFile(options.commandLineText);
    const std::string refused = whyOutputsRefused(options, options.commandLineText, line.file.path);
    if (!refused.empty()) throw OptionError(refused);
    for (const std::string& other : line.compared)
        if (const std::string why = whyOutputsRefused(options, other, other); !why.empty()) throw OptionError(why);
    return line;
}

bool shownToAPerson(DisplayChoice display) {
    return display == DisplayChoice::Window || display == DisplayChoice::Terminal ||
           display == DisplayChoice::TerminalText;
}

// The run-wide records as the command line sets them, before start-up.
RunRecords recordsFor(const CommandLine& line, DisplayChoice display) {
    const RunOptions& options = line.options;
    RunRecords records;
    records.view = line.view;
    records.shownResult = options.result.value_or(1);
    records.indexOnly = indexAlone(options.reports);
    records.figuresWithIndex = figuresWithIndex(options.reports);
    if (options.referenceOhms) records.referenceImpedance = *options.referenceOhms;
    if (options.source) records.sweepSource = *options.source - 1;
    if (options.swrLimit) records.swrLimit = *options.swrLimit;
    // Comparing files, a reload keeps the picture before it as a reference.
    records.references.keepPrevious = !line.compared.empty() && !options.noPrevious;
    // Followed only where a person sees the screen: never in scripted runs
    // (nor for a report, which shows no screen).
    records.followFiles = !options.noWatch && !options.keys && shownToAPerson(display);
    records.showReadProgress = shownToAPerson(display);
    records.engineJobs = engineJobsFor(options);
    records.engineCommand = line.engine;
    return records;
}

// A printer that goes away mid-dump is a device fault, not a silent death;
// a write past the file size limit is a write error reported as one.
void takeSignals() {
    installInterruptHandlers();
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

// Why the outputs asked for cannot be written, now that start-up has found
// the file (a name typed at the prompt, a capitalised name, a deck's
// output), or found as much of it as it did before it stopped: never
// overwritten either.
std::string outputsRefused(const RunOptions& options, const ViewedFile& file) {
    return whyOutputsRefused(options, file.typedName, file.path);
}

// Once start-up has read the file: what the command line asks that the file
// turns out not to allow (a usage error), or nothing.
std::optional<std::string> refusedOnceRead(const RunOptions& options, const RunRecords& records,
                                           const ViewedFile& file) {
    if (std::string refused = outputsRefused(options, file); !refused.empty()) return refused;
    if (const int sources = records.index.sourceCount(); options.source && *options.source > sources)
        return "--source=" + std::to_string(*options.source) + ": the file has " + std::to_string(sources) +
               (sources == 1 ? " source" : " sources");
    return std::nullopt;
}

// How the run on the console ended.
struct RunEnd {
    int status = 0;
    bool startedUp = false;
    std::optional<ProgramStop> stop;
    std::optional<std::string> badResult;  // --result named no result of the file
    std::optional<std::string> refusal;    // a usage error found once the file was read: said at once
    ReportTables tables;                   // the reports' tables read while the run was up
};

// Start-up, then the menu or the tables of the reports asked; every way the
// run can end is caught here and noted.
RunEnd runOnConsole(Console& console, RunRecords& records, ViewedFile& file, PrinterChannel& printer,
                    const CommandLine& line, DisplayChoice display, bool shownToNobody) {
    const RunOptions& options = line.options;
    RunEnd end;
    try {
        prepareRun(console, records, file);
        readReferenceFiles(console, records, line.compared);
        end.startedUp = true;
        end.refusal = refusedOnceRead(options, records, file);
        if (end.refusal) return end;
        // The reports show no screen.
        if (options.reports.empty()) runMainMenu(console, records, printer);
        end.tables = readReportTables(options.reports, records);
    } catch (const ResultOutOfRange& error) {
        end.badResult = "--result=" + std::to_string(error.asked) + ": " + error.what();
        end.status = kUsageStatus;
    } catch (const ProgramStop& error) {
        end.stop = error;
        reportOnConsole(console, error);
        end.status = 1;
        if (display == DisplayChoice::Window) {
            // Held on the screen, the report says there too what to do.
            console.writeLine(printableName(stopAdvice(error, stopContextOf(records.state))));
            holdStopReport(console);
        }
    } catch (const ScriptEnded&) {
        // The key script is used up: the run ends normally, unless there was
        // none and the screen was shown to nobody.
        if (shownToNobody) end.status = kUsageStatus;
    } catch (const Interrupted& interrupted) {
        end.status = 128 + interrupted.signal;
    } catch (const DisplayClosed&) {
        // The window was closed: the run ends as quitting from the menu does.
    }
    return end;
}

// What is said on standard error once the screen is restored: a --result
// the file has not, the warnings, and the stop with its reason and advice.
void sayHowItEnded(const RunEnd& end, const RunRecords& records) {
    if (end.badResult) say(*end.badResult);
    for (const std::string& warning : records.state.warnings) say(warning);
    if (!end.stop) return;
    // Standard error names the NEC file as the user typed it; the console
    // kept the program's own capitalised name. A file compared with the
    // shown one may be the one that stopped.
    const AppState& stopped =
        records.references.stoppedFile.fileName.empty() ? records.state : records.references.stoppedFile;
    say(stopMessageLine(*end.stop, stopped));
    if (!end.stop->reason().empty()) sayLines(end.stop->reason());
    say(stopAdvice(*end.stop, stopContextOf(stopped)));
}

// The reports asked, written once the run has ended well.
int writeAskedReports(const CommandLine& line, const RunRecords& records, const RunEnd& end) {
    const AskedReports& asked = line.options.reports;
    if (!end.startedUp) {
        say(std::string(asked.front()->option) + ": the key script ended before start-up finished");
        return 1;
    }
    return writeReports(asked, {records, line.options.commandLineText, line.compared}, end.tables);
}

int run(const CommandLine& line) {
    const RunOptions& options = line.options;
    const bool reportOnly = !options.reports.empty();
    const bool onTerminal = ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
    // The reports show no screen: they run start-up headless.
    DisplayChoice display = reportOnly ? DisplayChoice::Headless
                                       : resolveDisplay(options, kWindowBuilt && graphicalDisplay(), onTerminal);
    std::unique_ptr<ConsoleHost> host = makeHost(display, options, onTerminal);
    // Nobody asked for a headless run and nothing is kept from it: waiting for
    // a key then means the screen went nowhere.
    const bool shownToNobody = display == DisplayChoice::Headless && options.display == DisplayChoice::Auto &&
                               !options.keys && !options.snapshot && !reportOnly;
    takeSignals();

    Console console(*host);
    RunRecords records = recordsFor(line, display);
    PrinterChannel printer(choosePrinterPath(options.printer));
    if (options.printPreview) printer.setPreviewPath(*options.printPreview);
    ViewedFile file = line.file;
    RunEnd end = runOnConsole(console, records, file, printer, line, display, shownToNobody);
    if (end.refusal) {
        host.reset();
        say(*end.refusal);
        return kUsageStatus;
    }

    bool snapshotWritten = true;
    std::string snapshotFailure;
    // A start-up stopped part way has not been checked against its file yet.
    const std::string refused =
        options.snapshot && !end.startedUp ? outputsRefused(options, file) : std::string();
    if (options.snapshot && refused.empty())
        snapshotWritten = writeSnapshot(console, *options.snapshot, &snapshotFailure);
    host.reset();  // restores the terminal before anything more is said

    sayHowItEnded(end, records);
    if (!refused.empty()) {
        say(refused);
        return kUsageStatus;
    }
    if (shownToNobody && end.status == kUsageStatus && !end.badResult) writeStandardError(kNoTerminalText);
    if (!snapshotWritten) {
        say("cannot write snapshot " + *options.snapshot + ": " + snapshotFailure);
        if (end.status == 0) end.status = 1;
    }
    if (reportOnly && end.status == 0) return writeAskedReports(line, records, end);
    return end.status;
}

}  // namespace

int main(int argc, char** argv) {
    reserveStandardDescriptors();
    CommandLine line;
    try {
        line = readCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        say(error.what());
        writeStandardError(usageText());
        return kUsageStatus;
    }
    if (line.options.help) return writeStandardOutput(usageText()) ? 0 : 1;
    if (line.options.version) return writeStandardOutput(std::string("kelvane ") + KELVANE_VERSION + "\n") ? 0 : 1;
    try {
        return run(line);
    } catch (const DisplayUnavailable& error) {
        say(error.what());
        return kUsageStatus;
    } catch (const std::exception& error) {
        // Anything unforeseen still leaves the terminal restored (the host's
        // destructor ran while unwinding) and says what happened.
        say(error.what());
        return 1;
    }
}
