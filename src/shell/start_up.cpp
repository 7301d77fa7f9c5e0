#include "shell/start_up.h"

#include <optional>

#include "console/console.h"
#include "console/keys.h"
#include "console/letter_case.h"
#include "console/message_line.h"
#include "console/program_stop.h"
#include "files/file_lookup.h"
#include "files/file_watch.h"
#include "necfile/nec_index_reader.h"
#include "necfile/pattern_statistics.h"
#include "patternplot/pattern_viewer.h"
#include "settings/settings_file.h"
#include "shell/input_deck.h"
#include "records/stop_message_line.h"
#include "shell/reload.h"
#include "sweepchart/sweep_viewer.h"
#include "wireview/wire_viewer.h"

namespace kelvane {

namespace {

// The row the menu leaves empty below its last line.
constexpr int kMenuMessageRow = 25;

void writeBlankLines(Console& console, int count) {
    for (int i = 0; i < count; ++i) console.writeLine();
}

// A name that names no file is looked for as config.dat's default extension
// and path suggest; one found as typed is opened as it always was.
void applyFileDefaults(AppState& state, const Settings& settings) {
    if (findFile({state.typedFileName, state.fileName})) return;
    const auto found = findWithDefaults(state.typedFileName, settings.defaultPath, settings.defaultExtension);
    if (!found) return;
    state.typedFileName = *found;
    state.fileName = toCapitals(*found);
}

// A file of more than one frequency has a fifth row, the sweep chart; the
// blank lines after the rows are one fewer, so the screen keeps its layout.
void drawMainMenu(Console& console, bool withSweep) {
    console.setMode(0);
    console.setTextWindow();
    console.setColour(14, 1);
    console.clearScreen();
    writeBlankLines(console, 4);
    console.writeLine("                      N E C    K E L V A N E");
    writeBlankLines(console, 7);
    for (const char* option : {"           '2'  2D Display pattern", "           '3'  3D Display pattern",
                               "           '4'  Frequency sweep", "           'C'  Change program defaults",
                               "           'Q'  Quit"}) {
        if (!withSweep && option[12] == '4') continue;
        console.moveToNextZone();
        console.writeLine(option);
    }
    writeBlankLines(console, withSweep ? 7 : 8);
    // The line end after the 25th line scrolls the screen up by one row.
    console.writeLine("      Rev 2.1");
}

bool hasSweep(const NecIndex& index) { return index.blocks.size() >= 2; }

// The console's key waits wake for the watch while the menu runs.
class FollowedBy {
public:
    FollowedBy(Console& console, ChangeSource* source) : console_(console) { console_.setChangeSource(source); }
    ~FollowedBy() { console_.setChangeSource(nullptr); }
    FollowedBy(const FollowedBy&) = delete;
    FollowedBy& operator=(const FollowedBy&) = delete;

private:
    Console& console_;
};

}  // namespace

void prepareRun(Console& console, RunRecords& run) {
    AppState& state = run.state;
    state.fileName = console.commandLine();
    state.typedFileName = console.typedCommandLine();
    if (state.fileName.empty()) {
        console.writeLine("Usage: kelvane FILE, where FILE is NEC output file");
        state.fileName = console.readLine("Enter filename", ItemKind::Text).text;
        state.typedFileName = state.fileName;
        console.writeLine(state.fileName);
    }

    std::string noMode;
    configureSettings(console, noMode, run.settings);
    console.writeLine("loading data ...");
    applyFileDefaults(state, run.settings);
    resolveInputDeck(state, console);
    const int asked = run.shownResult;
    run.index = readIndexAndShow(
        state, run.settings.traceSelect, asked,
        [asked](int results) {
            if (asked < 1 || asked > results) throw ResultOutOfRange(asked, results);
            return asked;
        },
        run.shownResult, run.table);
    computePatternStatistics(state, run.table);
}

void runMainMenu(Console& console, RunRecords& run, PrinterChannel& printer) {
    AppState& state = run.state;
    const ResultCursor results{run.index, run.shownResult};
    std::optional<FileWatch> watch;
    if (run.followFiles) watch.emplace(followedFiles(state));
    const FollowedBy followed(console, watch ? &*watch : nullptr);
    for (;;) {
        if (state.menuKey == "Q") {
            quitProgram(console);
            return;
        }
        drawMainMenu(console, hasSweep(run.index));
        drawMessageLine(console, kMenuMessageRow, state.messageLine);
        const std::string key = console.waitKeyOrChange();
        if (key == keys::kFileChanged) {
            reloadRun(console, run, kMenuMessageRow);
            continue;
        }
        state.menuKey = keys::toUpper(key);
        if (state.menuKey == "2") {
            // A change to the followed file: taken in, and the plot drawn again.
            while (runPatternViewer(console, state, run.table, run.settings, printer, run.view, &results))
                reloadRun(console, run, kPatternMessageRow);
        }
        if (state.menuKey == "3") enterWireView(console, run);
        if (state.menuKey == "4" && hasSweep(run.index)) {
            int cursor = -1;
            // A change to the followed file: taken in, and the chart drawn
            // again while the file still holds a sweep.
            while (runSweepViewer(console, run.index, run.referenceImpedance, printer, cursor, state.messageLine)) {
                reloadRun(console, run, kSweepMessageRow);
                if (!hasSweep(run.index)) break;
            }
        }
        if (state.menuKey == "C") configureSettings(console, state.menuKey, run.settings);
    }
}

void startUp(Console& console, RunRecords& run, PrinterChannel& printer) {
    prepareRun(console, run);
    runMainMenu(console, run, printer);
}

void enterWireView(Console& console, RunRecords& run) {
    run.state.traceColumn = 2;
    const ResultCursor results{run.index, run.shownResult};
    WireViewer viewer;
    openWireViewer(console, viewer, run.state, run.state.traceColumn, run.view, &results);
    // A change to the followed file: taken in, and the view drawn again as it was turned.
    while (showWireViewer(console, viewer, run.state, run.table, run.view, &results)) {
        if (!reloadRun(console, run, kWireViewMessageRow)) continue;
        try {
            reloadWireViewer(viewer, run.state, &results);
        } catch (const ProgramStop& stop) {
            run.state.messageLine = stopMessageLine(stop, run.state);
        }
    }
}

void quitProgram(Console& console) {
    console.setMode(0);
    console.setColour(7, 0);
    console.clearScreen();
}

}  // namespace kelvane
