// kelvane: a keyboard-driven viewer for NEC-2 output files.
// main picks the front end, runs the program on the console, and is the one
// place where a stopped run is reported and the screen restored.
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "console/console.h"
#include "console/letter_case.h"
#include "console/printable_name.h"
#include "console/program_stop.h"
#include "console/standard_output.h"
#include "files/file_lookup.h"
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
#include "necfile/sweep_figures.h"
#include "shell/csv_exports.h"
#include "shell/figures_report.h"
#include "shell/input_deck.h"
#include "shell/reference_files.h"
#include "shell/start_up.h"
#include "shell/state_report.h"
#include "shell/stop_advice.h"
#include "sweepchart/compared_sweeps.h"
#include "sweepchart/sweep_points.h"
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

// One line on standard error; what came from outside (a file name, a key
// script) cannot act on the terminal, nor start a line of its own.
void say(const std::string& text) { std::cerr << "kelvane: " << printableName(text) << "\n"; }

// A report of several lines (an engine's own messages after how it ended),
// each shown that way.
void sayLines(const std::string& text) { std::cerr << "kelvane: " << printableLines(text) << "\n"; }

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

int run(const RunOptions& options, const ViewChoices& view, const std::vector<std::string>& compared) {
    const bool onTerminal = ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
    // --info, --sweep, --touchstone and the CSV exports show no screen: they
    // run start-up headless.
    const bool reportOnly =
        options.info || options.figures || options.sweep || options.touchstone || options.currentsCsv ||
        options.patternCsv;
    DisplayChoice display = reportOnly ? DisplayChoice::Headless
                                         : resolveDisplay(options, kWindowBuilt && graphicalDisplay(), onTerminal);
    std::unique_ptr<ConsoleHost> host = makeHost(display, options, onTerminal);
    // Nobody asked for a headless run and nothing is kept from it: waiting for
    // a key then means the screen went nowhere.
    const bool shownToNobody = display == DisplayChoice::Headless && options.display == DisplayChoice::Auto &&
                               !options.keys && !options.snapshot && !reportOnly;
    installInterruptHandlers();
    // A printer that goes away mid-dump is a device fault, not a silent death;
    // a write past the file size limit is a write error reported as one.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);

    Console console(*host, options.commandLineText);
    RunRecords records;
    records.view = view;
    records.shownResult = options.result.value_or(1);
    // The reports but --info and --figures need each table's place and peak
    // only (--sweep reads each table again for its figures, one at a time).
    records.indexOnly = reportOnly && !options.info && !options.figures;
    if (options.referenceOhms) records.referenceImpedance = *options.referenceOhms;
    if (options.source) records.sweepSource = *options.source - 1;
    if (options.swrLimit) records.swrLimit = *options.swrLimit;
    // Comparing files, a reload keeps the picture before it as a reference.
    records.references.keepPrevious = !compared.empty() && !options.noPrevious;
    std::optional<std::string> badResult;
    PrinterChannel printer(choosePrinterPath(options.printer));
    if (options.printPreview) printer.setPreviewPath(*options.printPreview);
    std::optional<ProgramStop> stop;
    bool startedUp = false;
    // The file found may be another than the one named (a name typed at the
    // prompt, a capitalised name): never overwritten either. Once started up
    // the index names it; a start-up stopped part way has it looked for.
    const auto outputsRefused = [&] {
        const AppState& state = records.state;
        const std::string found =
            startedUp ? records.index.file.path : locateFile({state.typedFileName, state.fileName});
        return whyOutputsRefused(options, state.typedFileName, found);
    };
    int status = 0;
    // The CSV exports, read once start-up has the file's index; a result
    // without the table asked for says so instead.
    std::optional<std::string> currentsText, patternText;
    std::string lacking;
    // Followed only where a person sees the screen: never in scripted runs.
    records.followFiles = !options.noWatch && !options.keys && !options.info &&
                          (display == DisplayChoice::Window || display == DisplayChoice::Terminal ||
                           display == DisplayChoice::TerminalText);
    records.showReadProgress = display == DisplayChoice::Window || display == DisplayChoice::Terminal ||
                               display == DisplayChoice::TerminalText;
    try {
        prepareRun(console, records);
        readReferenceFiles(console, records, compared);
        startedUp = true;
        const std::string refused = outputsRefused();
        if (!refused.empty()) {
            host.reset();
            say(refused);
            return kUsageStatus;
        }
        if (const int sources = records.index.sourceCount(); options.source && *options.source > sources) {
            host.reset();
            say("--source=" + std::to_string(*options.source) + ": the file has " + std::to_string(sources) +
                (sources == 1 ? " source" : " sources"));
            return kUsageStatus;
        }
        if (!reportOnly) runMainMenu(console, records, printer);
        const std::string result = "result " + std::to_string(records.shownResult);
        if (options.currentsCsv && !(currentsText = currentsCsv(records)))
            lacking = "--currents-csv: " + result + " has no currents table";
        if (options.patternCsv && !(patternText = patternCsv(records)) && lacking.empty())
            lacking = "--pattern-csv: " + result + " has no pattern table";
    } catch (const ResultOutOfRange& error) {
        badResult = "--result=" + std::to_string(error.asked) + ": " + error.what();
        status = kUsageStatus;
    } catch (const ProgramStop& error) {
        stop = error;
        reportOnConsole(console, error);
        status = 1;
        if (display == DisplayChoice::Window) {
            // Held on the screen, the report says there too what to do.
            console.writeLine(printableName(stopAdvice(error, stopContextOf(records.state))));
            holdStopReport(console);
        }
    } catch (const ScriptEnded&) {
        // The key script is used up: the run ends normally, unless there was
        // none and the screen was shown to nobody.
        if (shownToNobody) status = kUsageStatus;
    } catch (const Interrupted& interrupted) {
        status = 128 + interrupted.signal;
    } catch (const DisplayClosed&) {
        // The window was closed: the run ends as quitting from the menu does.
    }

    bool snapshotWritten = true;
    std::string snapshotFailure;
    // A start-up stopped part way has not been checked against its file yet.
    const std::string refused = options.snapshot && !startedUp ? outputsRefused() : std::string();
    if (options.snapshot && refused.empty())
        snapshotWritten = writeSnapshot(console, *options.snapshot, &snapshotFailure);
    host.reset();  // restores the terminal before anything more is said

    if (badResult) say(*badResult);
    for (const std::string& warning : records.state.warnings) say(warning);
    // Standard error names the NEC file as the user typed it; the console
    // kept the program's own capitalised name.
    // A file compared with the shown one may be the one that stopped.
    const AppState& stopped =
        records.references.stoppedFile.fileName.empty() ? records.state : records.references.stoppedFile;
    if (stop) say(stopMessageLine(*stop, stopped));
    if (stop && !stop->reason().empty()) sayLines(stop->reason());
    if (stop) say(stopAdvice(*stop, stopContextOf(stopped)));
    if (!refused.empty()) {
        say(refused);
        return kUsageStatus;
    }
    if (shownToNobody && status == kUsageStatus && !badResult) std::cerr << kNoTerminalText;
    if (!snapshotWritten) {
        say("cannot write snapshot " + *options.snapshot + ": " + snapshotFailure);
        if (status == 0) status = 1;
    }
    if (reportOnly && status == 0) {
        if (!startedUp) {
            std::cerr << "kelvane: "
                      << (options.info          ? "--info"
                          : options.figures     ? "--figures"
                          : options.sweep       ? "--sweep"
                          : options.touchstone  ? "--touchstone"
                          : options.currentsCsv ? "--currents-csv"
                                                : "--pattern-csv")
                      << ": the key script ended before start-up finished\n";
            return 1;
        }
        if (options.info && !writeStandardOutput(describeState(records.state))) return 1;
        if (options.figures && !writeStandardOutput(describeFigures(records))) return 1;
        const std::vector<SweepPoint> points =
            sweepPoints(records.index, records.referenceImpedance, records.sweepSource);
        if (options.sweep && compared.empty()) {
            if (!writeStandardOutput(sweepCsv(points, readSweepFigures(records.index, records.state.fileName))))
                return 1;
            // Standard output stays plain CSV: the band goes beside it.
            std::cerr << swrBandLines(swrBands(points, records.swrLimit), records.swrLimit);
        }
        if (options.sweep && !compared.empty()) {
            // One block per file, blank lines between, each line naming its file.
            std::string blocks, bands;
            const auto add = [&](const std::string& name, const NecIndex& index, const std::vector<SweepPoint>& filePoints) {
                blocks += (blocks.empty() ? "" : "\n") +
                          withFileColumn(sweepCsv(filePoints, readSweepFigures(index, index.file.path)), name);
                bands += withFilePrefix(swrBandLines(swrBands(filePoints, records.swrLimit), records.swrLimit), name);
            };
            add(options.commandLineText, records.index, points);
            for (std::size_t i = 0; i < compared.size(); ++i) {
                const NecIndex& index = records.references.files[i].index;
                add(compared[i], index, sweepPoints(index, records.referenceImpedance, records.sweepSource));
            }
            if (!writeStandardOutput(blocks)) return 1;
            std::cerr << bands;
        }
        if (options.touchstone) {
            if (increasingPoints(points).empty()) {
                say("--touchstone: " + options.commandLineText + " holds no impedance of " +
                    sourceName(records.index, records.sweepSource));
                return 1;
            }
            if (!writeStandardOutput(touchstoneText(points, options.commandLineText,
                                                    sourceName(records.index, records.sweepSource),
                                                    records.referenceImpedance)))
                return 1;
        }
        if (!lacking.empty()) {
            say(lacking);
            return 1;
        }
        if (currentsText && !writeStandardOutput(*currentsText)) return 1;
        if (patternText && !writeStandardOutput(*patternText)) return 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    reserveStandardDescriptors();
    RunOptions options;
    ViewChoices view;
    std::vector<std::string> compared;  // the files named after the first
    try {
        options = parseRunOptions(std::vector<std::string>(argv + 1, argv + argc));
        compared = comparedFileNames(options.fileWords);
        if (!compared.empty()) options.commandLineText = options.fileWords.front();
        if (options.keys) parseKeyScript(*options.keys);  // reject a bad script before anything runs
        view = viewChoicesOf(options);
        if (options.display == DisplayChoice::Window && !kWindowBuilt)
            throw OptionError("this build has no desktop window: --display=window is not available");
        const std::string& named = options.commandLineText;
        const std::string refused = whyOutputsRefused(options, named, locateFile({named, toCapitals(named)}));
        if (!refused.empty()) throw OptionError(refused);
        for (const std::string& other : compared)
            if (const std::string why = whyOutputsRefused(options, other, other); !why.empty()) throw OptionError(why);
    } catch (const std::exception& error) {
        say(error.what());
        std::cerr << kUsageText;
        return kUsageStatus;
    }
    if (options.help) return writeStandardOutput(kUsageText) ? 0 : 1;
    if (options.version) return writeStandardOutput(std::string("kelvane ") + KELVANE_VERSION + "\n") ? 0 : 1;
    try {
        return run(options, view, compared);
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
