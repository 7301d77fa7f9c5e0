#include "shell/screen_loop.h"

#include <memory>
#include <string>

#include "console/console.h"
#include "console/key_list.h"
#include "console/keys.h"
#include "console/message_line.h"
#include "console/program_stop.h"
#include "console/screen.h"
#include "hardcopy/screen_dump.h"
#include "necfile/shown_result.h"
#include "records/stop_message_line.h"
#include "shell/reference_files.h"
#include "shell/reload.h"

namespace kelvane {

namespace {

// The screen as it stands goes to the printer, or as it draws itself for
// paper, and is then drawn again.
Next print(const ScreenLoop& loop, Screen& screen) {
    const bool drawnForPaper =
        screen.drawForPrinter(loop.console, {kPrintedLeft, kPrintedTop, kPrintedRight, kPrintedBottom});
    dumpScreenToPrinter(loop.console, loop.printer);
    return drawnForPaper ? Next::Redraw : Next::Stay;
}

// Another result of the file shown: false when the file changed meanwhile
// (the result asked for is then shown once the file is taken in). Results
// whose rows cannot be read are stepped over, the message line naming the
// first and why; with none readable that way the shown one stays.
bool stepShownResult(const ScreenLoop& loop, Screen& screen, int step) {
    RunRecords& run = loop.run;
    run.view.labelled = true;  // the pictures now say which result they show
    ResultStep stepped = ResultStep::None;
    std::string refused;  // why the first result passed over was
    int passedOver = 0;
    for (int by = step;; by += step) {
        try {
            stepped = stepResult(run.index, run.shownResult, by, run.state.fileName, run.state, run.table);
            break;
        } catch (const ProgramStop& stop) {
            if (refused.empty()) refused = stopMessageLine(stop, run.state);
            if (passedOver == 0) passedOver = run.shownResult + by;
        }
    }
    if (stepped != ResultStep::None) run.wantedResult = 0;  // the user's own choice now
    if (stepped == ResultStep::FileChanged) return false;
    if (!refused.empty()) {
        run.state.messageLine =
            stepped == ResultStep::Shown ? "result " + std::to_string(passedOver) + " skipped: " + refused : refused;
        drawMessageLine(loop.console, screen.messageRow(), run.state.messageLine);
    } else if (stepped == ResultStep::Shown && run.state.patternLinesPassedOver > 0) {
        run.state.messageLine = incompleteTableLine(run.state);
        drawMessageLine(loop.console, screen.messageRow(), run.state.messageLine);
    }
    if (stepped == ResultStep::Shown) screen.resultShown(loop.console);
    return true;
}

// The screen `screen` handed over runs in the same loop until it leaves;
// `screen` is then told what changed meanwhile: the file taken in anew
// (fileTakenIn, which may answer Leave) or another result shown, once it is
// on the screen again (what it writes of the new result lands on its own
// screen, not the other's). Redraw: it is to be drawn whole.
Next runOpened(const ScreenLoop& loop, Screen& screen) {
    const std::unique_ptr<Screen> opened = screen.takeOpened();
    if (!opened) return Next::Stay;
    const IndexedFile file = loop.run.index.file;
    const int shown = loop.run.shownResult;
    runScreen(loop, *opened);
    if (!file.sameFileAs(loop.run.index.file)) return screen.fileTakenIn(loop.console, true);
    if (loop.run.shownResult != shown) {
        screen.draw(loop.console);
        screen.resultShown(loop.console);
    }
    return Next::Redraw;
}

// Opens `screen`, draws it and runs it until it leaves (closed; null is
// returned) or hands over a screen to take its place (closed; that screen
// is returned).
std::unique_ptr<Screen> runUntilLeft(const ScreenLoop& loop, Screen& screen) {
    Console& console = loop.console;
    screen.open(console);
    screen.draw(console);
    bool listShown = false;
    for (;;) {
        const std::string key = console.waitKeyOrChange();
        bool fileChanged = key == keys::kFileChanged;
        // "?" shows the screen's key list until the next key, which only
        // takes it away; no screen gives "?" a meaning of its own.
        if (listShown) {
            listShown = false;
            screen.draw(console);
            if (!fileChanged) continue;
        } else if (key == kKeyListKey) {
            drawKeyList(console, screen.keyListTitle(), screen.keyList());
            listShown = true;
            continue;
        }
        Next next = Next::Stay;
        if (!fileChanged) {
            next = screen.onKey(console, key);
            if (next == Next::Print) next = print(loop, screen);
            if (next == Next::Replace) {
                std::unique_ptr<Screen> replacement = screen.takeOpened();
                if (replacement) {
                    screen.close(console);
                    return replacement;
                }
                next = Next::Stay;
            }
            if (next == Next::Open) {
                next = runOpened(loop, screen);
                if (next == Next::Redraw) {
                    screen.draw(console);
                    continue;
                }
            }
            if (next == Next::NextResult || next == Next::PreviousResult) {
                fileChanged = !stepShownResult(loop, screen, next == Next::NextResult ? +1 : -1);
                next = Next::Redraw;
            }
        }
        if (fileChanged) {
            // The picture before the reload stays as a reference, until
            // the next reload takes its place or the plot's X lets it go. A
            // reload that took in the very file read before (the output the
            // engine just wrote for an edited deck, read once already, or a
            // change to another file) leaves the one kept as it is.
            Reference before = previousRunOf(loop.run);
            const IndexedFile read = loop.run.index.file;
            const bool taken = reloadRun(console, loop.run, screen.messageRow());
            refreshReferenceFiles(console, loop.run, screen.messageRow());
            if (taken && loop.run.references.keepPrevious && !read.sameFileAs(loop.run.index.file)) {
                loop.run.references.previous = std::move(before);
                loop.run.references.hasPrevious = true;
            }
            next = screen.fileTakenIn(console, taken);
            if (next == Next::Redraw) {
                screen.draw(console);
                continue;
            }
        }
        if (next == Next::Leave) {
            screen.close(console);
            return nullptr;
        }
        if (next == Next::Redraw) screen.redraw(console);
    }
}

}  // namespace

void runScreen(const ScreenLoop& loop, Screen& screen) {
    // The screen that took the first one's place, then the one that took
    // that one's, and so on: each runs until it leaves or hands over.
    std::unique_ptr<Screen> inPlace = runUntilLeft(loop, screen);
    while (inPlace) inPlace = runUntilLeft(loop, *inPlace);
}

}  // namespace kelvane
