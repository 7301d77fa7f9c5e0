#pragma once
// Menu choice "2": the pattern plot, printed on "P" or "p"; "F" changes the
// drawn field, "<" ">" the cut, and "]" "[" show the next and the previous
// result of the file.
#include "console/screen.h"
#include "patternplot/pattern_plan.h"
#include "records/run_records.h"

namespace kelvane {

// Reads config.dat again and recomputes the statistics when opened (and when
// the followed file was taken in), then draws the grid and the cuts
// `settings.traceSelect` names on the 640x480 screen, in the field, form and
// cut the run's view choices hold. "P" or "p" prints the screen, "F" or "f"
// draws the next field, "I" or "i" shows or hides the figures, "<" and ">"
// the cut at the previous and next angle the table holds (both kept in the
// view choices), "]" and "[" the file's next and previous result; any other
// key leaves it, in text mode. With references (other files named, a result
// pinned with "R", the run before a reload, cleared with "X"), each is drawn
// over the shown result on one scale, with a legend; "D" switches to the
// difference plot. Keys change the choices only; `draw` plans the picture
// from them and draws the plan.
class PatternViewer : public Screen {
public:
    explicit PatternViewer(RunRecords& run);

    void open(Console& console) override;
    void draw(Console& console) override;
    std::string keyListTitle() const override { return choices_.difference ? "Difference plot keys" : "Pattern plot keys"; }
    void close(Console& console) override;
    void resultShown(Console& console) override;
    Next fileTakenIn(Console& console, bool taken) override;
    // A picture with what the printout would lose (the legend and the
    // figures at the right, the references' and marks' colours) is drawn
    // for paper (paperPicture); any other prints as the screen stands.
    bool drawForPrinter(Console& console, const PrintedArea& area) override;

private:
    // Another result (or file) taken in: its statistics, the other files'
    // matching results, and the view's cut at an angle its table holds.
    void takeShownResult();
    void readFileReferences();

    RunRecords& run_;
    PlotScreenChoices choices_;
};

}  // namespace kelvane
