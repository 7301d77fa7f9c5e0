#pragma once
// Menu choice "2": the pattern plot, printed on "P" or "p"; "F" changes the
// drawn field, "<" ">" the cut, and "]" "[" show the next and the previous
// result of the file.
#include <string>
#include <vector>

#include "console/screen.h"
#include "records/run_records.h"

namespace kelvane {

inline constexpr const char* kPatternPrompt =
    "                                                     P to print , <ESC> to exit";
// The prompt once the picture is not today's default one: the view keys too.
inline constexpr const char* kPatternViewPrompt =
    "                       F field , < > cut , P to print , <ESC> to exit";
// The prompt while the shown result is compared with a reference.
inline constexpr const char* kPatternComparePrompt =
    "  D difference , R pin , F field , < > cut , P to print , <ESC> to exit";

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
// difference plot.
class PatternViewer : public Screen {
public:
    explicit PatternViewer(RunRecords& run);

    void open(Console& console) override;
    void draw(Console& console) override;
    void close(Console& console) override;
    void resultShown(Console& console) override;
    Next fileTakenIn(Console& console, bool taken) override;

private:
    // The results of the other files compared with the shown one, read again
    // when another result is shown or a file is taken in.
    void readFileReferences();
    // The references drawn, in the legend's order, each with its colour.
    std::vector<const Reference*> drawnReferences();

    RunRecords& run_;
    float plotScale_ = 0;  // the statistics' scale of the shown table
    bool figuresShown_ = false;  // "I": the figures panel and the cut's marks
    std::vector<Reference> fileReferences_;
    std::string referenceTrouble_;  // why a file's reference could not be read
    bool difference_ = false;       // "D": the difference plot instead
};

}  // namespace kelvane
