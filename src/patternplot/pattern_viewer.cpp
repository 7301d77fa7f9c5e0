#include "patternplot/pattern_viewer.h"

#include <string>

#include "console/console.h"
#include "console/program_stop.h"
#include "necfile/pattern_statistics.h"
#include "necfile/reference_results.h"
#include "patternplot/cut_choice.h"
#include "settings/settings_file.h"

namespace kelvane {

PatternViewer::PatternViewer(RunRecords& run)
    : Screen(kPatternMessageRow, KeyTable({letterKey('P', "print the plot (again for another copy)", [](Console&) { return Next::Print; }),
                                           letterKey('F', "draw the next field: E(theta), E(phi), total",
                                                     [this](Console&) {
                                                         choices_.viewKeyUsed = true;
                                                         stepField(run_.view);
                                                         return Next::Redraw;
                                                     }),
                                           exactKey("<", "the cut at the previous, the next angle the table holds",
                                                    [this](Console&) {
                                                        choices_.viewKeyUsed = true;
                                                        stepCut(run_.view, run_.state, run_.table, run_.settings, -1);
                                                        return Next::Redraw;
                                                    }),
                                           exactKey(">", "the cut at the previous, the next angle the table holds",
                                                    [this](Console&) {
                                                        choices_.viewKeyUsed = true;
                                                        stepCut(run_.view, run_.state, run_.table, run_.settings, +1);
                                                        return Next::Redraw;
                                                    }),
                                           letterKey('I', "show, hide the figures and the cut's -3 dB and back marks",
                                                     [this](Console&) {
                                                         choices_.viewKeyUsed = true;
                                                         choices_.figuresShown = !choices_.figuresShown;
                                                         return Next::Redraw;
                                                     }),
                                           letterKey('R', "pin the shown result as a reference (again: unpin it)",
                                                     [this](Console&) {
                                                         choices_.viewKeyUsed = true;
                                                         References& references = run_.references;
                                                         references.hasPinned = !references.hasPinned;
                                                         if (references.hasPinned)
                                                             references.pinned = shownAsReference(run_, ReferenceKind::Pinned, " PINNED");
                                                         return Next::Redraw;
                                                     }),
                                           letterKey('D', "the difference in dB from the run before an edit or the reference",
                                                     [this](Console&) {
                                                         choices_.viewKeyUsed = true;
                                                         choices_.difference = !choices_.difference;
                                                         return Next::Redraw;
                                                     }),
                                           letterKey('X', "keep, or no longer keep, the picture before a reload",
                                                     [this](Console&) {
                                                         choices_.viewKeyUsed = true;
                                                         References& references = run_.references;
                                                         references.keepPrevious = !references.keepPrevious;
                                                         // Kept no more: the one drawn goes too.
                                                         if (!references.keepPrevious) references.hasPrevious = false;
                                                         return Next::Redraw;
                                                     }),
                                           exactKey("]", "the next, the previous result",
                                                    [this](Console&) {
                                                        choices_.viewKeyUsed = true;
                                                        return Next::NextResult;
                                                    }),
                                           exactKey("[", "the next, the previous result",
                                                    [this](Console&) {
                                                        choices_.viewKeyUsed = true;
                                                        return Next::PreviousResult;
                                                    })},
                                          [](Console&) { return Next::Leave; }, "back to the menu")),
      run_(run) {}

void PatternViewer::open(Console& console) {
    std::string noMode;
    configureSettings(console, noMode, run_.settings, run_.viewedFiles());
    takeShownResult();
}

void PatternViewer::draw(Console& console) { drawPatternPlan(console, planPatternPicture(run_, choices_)); }

void PatternViewer::takeShownResult() {
    choices_.statisticsScale = computePatternStatistics(run_.state, run_.table);
    readFileReferences();
    snapCut(run_.view, run_.state, run_.table, run_.settings);
}

void PatternViewer::readFileReferences() {
    choices_.fileReferences.clear();
    choices_.referenceTrouble.clear();
    for (const ReferenceFile& file : run_.references.files) {
        const int number = matchingResult(file.index, run_.index, run_.shownResult);
        if (number == 0) continue;
        try {
            choices_.fileReferences.push_back(
                referenceOf(file, number, ReferenceKind::File, legendFileName(file.state.fileName)));
        } catch (const ProgramStop& stop) {
            if (choices_.referenceTrouble.empty())
                choices_.referenceTrouble = legendFileName(file.state.fileName) + ": " + stop.message();
        }
    }
}

bool PatternViewer::drawForPrinter(Console& console, const PrintedArea& area) {
    const PatternPlan plan = planPatternPicture(run_, choices_);
    if (!plansMoreThanTheScreenPrints(plan)) return false;
    drawPatternPlanForPaper(console, plan, area.left, area.top, area.right, area.bottom);
    return true;
}

void PatternViewer::close(Console& console) { console.setMode(0); }

void PatternViewer::resultShown(Console&) { takeShownResult(); }

// Entered again, as after leaving: settings and statistics taken anew.
Next PatternViewer::fileTakenIn(Console& console, bool) {
    open(console);
    return Next::Redraw;
}

}  // namespace kelvane
