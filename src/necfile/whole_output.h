#pragma once
// Whether a NEC output file has been written to its end: both engines close
// their output with the run's time ("RUN TIME =" in the classic layout,
// "TOTAL RUN TIME:" in nec2c's), on its last line that is not blank. An
// engine that gives up part way (a faulty card after good results) writes
// instead why it stopped, and no run time.
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

// False for a file that cannot be read, or whose last line is another.
bool necOutputWhole(const std::string& path);

// Why an engine stopped, in its own words, from the last lines of its output
// that are not blank (in order, without their leading and trailing blanks):
// the last line naming an error ("GEOMETRY DATA CARD ERROR", "FAULTY DATA
// CARD LABEL AFTER GEOMETRY SECTION"; one that ends in a colon with the line
// after it), which the refused card's echo may follow. Empty when none does.
std::string engineErrorOf(const std::vector<std::string>& lastLines);

// A run the engine stopped part way: the engine its banner names ("nec2c",
// "nec2++", "NEC-2D"; empty when it names none) and its reason.
struct EngineStop {
    std::string engine;
    std::string reason;
};

// The engine's early stop where the file ends with one: no run-time line at
// its end, but an error line among its last three. Nothing for a whole file,
// one merely cut short (a disk full, a copy still being written), or one
// that cannot be read.
std::optional<EngineStop> engineStoppedEarly(const std::string& path);

// Whether the file holds a frequency with its antenna input parameters, the
// least a result is shown from.
bool necOutputHoldsAResult(const std::string& path);

}  // namespace kelvane
