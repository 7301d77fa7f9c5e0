#include "shell/stop_advice.h"

#include <array>
#include <string_view>

namespace kelvane {

namespace {

// Which advice fits a stop: its message and operation (nullptr: any), and
// how far the reader got, where that tells the causes apart.
enum class Progress { Any, NoFrequency, NoImpedance, NoPatternHeading, NoName };

struct Rule {
    const char* message;
    const char* operation;
    Progress progress;
    // {file} is the file the stop names, {operation} the operation.
    const char* advice;
};

constexpr std::array kRules = {
    Rule{kFileNotFound, "loadPatternFile", Progress::NoName,
         "no file was named: run kelvane with the name of a NEC output file, e.g. kelvane dipole.out"},
    Rule{kFileNotFound, "loadPatternFile", Progress::Any,
         "{file} was not found, or is not a file: check the name and the folder; a name without an extension "
         "is also tried with config.dat's default extension, a relative one in its default path"},
    Rule{kInputPastEnd, "loadPatternFile", Progress::NoFrequency,
         "{file} holds no results the program can read (no FREQUENCY line where NEC-2 and nec2c write it): "
         "name a NEC-2 output file; if it is one, its deck computed nothing: add an RP card and run nec2c again"},
    Rule{kInputPastEnd, "loadPatternFile", Progress::NoImpedance,
         "{file} has no antenna input parameters: give the deck a source (an EX card) and run nec2c again"},
    Rule{kInputPastEnd, "loadPatternFile", Progress::NoPatternHeading,
         "{file} has no radiation pattern table: add an RP card to the deck and run nec2c again"},
    Rule{kOverflow, "loadPatternFile", Progress::Any,
         "{file} holds a number too large to read: check that it is NEC output as the engine wrote it"},
    Rule{kFileNotFound, "readWireModel", Progress::Any,
         "{file} could not be opened again for the wire view: check that it was not moved or removed meanwhile"},
    Rule{kInputPastEnd, "readWireModel", Progress::Any,
         "{file} lacks the segmentation data, the EX card or the currents table the wire view is drawn from: "
         "give the deck an EX card and no PT -1 card, and run nec2c again"},
    Rule{kOverflow, "readWireModel", Progress::Any,
         "{file} holds a number too large for the wire view, or more than 32767 segments: check that it is "
         "NEC output as the engine wrote it"},
    Rule{kFileNotFound, "configureSettings", Progress::Any,
         "config.dat could not be read: {file} is there but cannot be opened; make it a readable file, or "
         "remove it to start with the built-in defaults"},
    Rule{kInputPastEnd, "configureSettings", Progress::Any,
         "config.dat could not be read: {file} holds fewer than five values; give it five lines (plot form, "
         "trace, cut, default path, default extension), or remove it to start with the built-in defaults"},
    Rule{nullptr, "writeSettingsFile", Progress::Any,
         "config.dat could not be written: check that {file} and its folder may be written and that the disk "
         "is not full"},
    Rule{kDeviceFault, "dumpScreenToPrinter", Progress::Any,
         "the printer {file} could not be written: check that it is connected and yours to write to, or print "
         "to a file with --printer=FILE"},
    Rule{kDeviceTimeout, "dumpScreenToPrinter", Progress::Any,
         "the printer {file} took nothing for 5 seconds: check that it is on, online and has paper, or print "
         "to a file with --printer=FILE"},
    Rule{nullptr, "printPreview", Progress::Any,
         "the print preview {file} could not be written: check that its folder exists and may be written"},
    Rule{kOverflow, "parseNumber", Progress::Any, "a number typed was too large: type a smaller one"},
    Rule{nullptr, nullptr, Progress::Any,
         "the program cannot go on from here (in {operation}): please report it, with the file you opened"},
};

bool fits(Progress progress, const ProgramStop& stop, const StopContext& context) {
    switch (progress) {
    case Progress::Any:
        return true;
    case Progress::NoName:
        return stop.fileName().empty();
    case Progress::NoFrequency:
        return !context.frequencyRead;
    case Progress::NoImpedance:
        return !context.impedanceRead;
    case Progress::NoPatternHeading:
        return !context.patternHeadingRead;
    }
    return false;
}

std::string filledIn(std::string_view advice, const std::string& file, const std::string& operation) {
    std::string text;
    for (std::size_t i = 0; i < advice.size();) {
        if (advice.substr(i, 6) == "{file}") {
            text += file;
            i += 6;
        } else if (advice.substr(i, 11) == "{operation}") {
            text += operation;
            i += 11;
        } else {
            text += advice[i++];
        }
    }
    return text;
}

// The engine's failure is told by its own reason: its first line names the
// run and how it ended, then what the engine said, after ": ".
std::string engineAdvice(const ProgramStop& stop, const std::string& deck) {
    const std::string& reason = stop.reason();
    const std::string firstLine = reason.substr(0, reason.find('\n'));
    if (firstLine.rfind("cannot start", 0) == 0)
        return "nec2c could not be started: install it (Debian's package nec2c), or name an output file "
               "instead of the deck";
    // The engine ran to its end but its output is not whole: nothing it said is the reason.
    if (firstLine.find("its output ends before its run-time line") != std::string::npos)
        return "nec2c's output of " + deck + " was cut short, the old output kept: make room on the disk and "
               "run the deck again";
    const std::size_t said = firstLine.find(": ");
    if (said == std::string::npos)
        return "nec2c rejected " + deck + " without saying why: check the deck's cards against the NEC-2 manual";
    return "nec2c rejected " + deck + ": " + firstLine.substr(said + 2);
}

}  // namespace

StopContext stopContextOf(const AppState& state) {
    StopContext context;
    context.fileName = state.typedFileName.empty() ? state.fileName : state.typedFileName;
    context.frequencyRead = !state.frequencyText.empty() || !state.frequencyText2.empty();
    context.impedanceRead = !state.impedanceRe.empty() || !state.impedanceIm.empty();
    // The reader sets the peak gain to its floor on reaching the pattern heading.
    context.patternHeadingRead = state.peakGain != 0;
    return context;
}

std::string stopAdvice(const ProgramStop& stop, const StopContext& context) {
    // The NEC file goes by the name the user gave it; any other by its own.
    const bool namesTheNecFile = !stop.fileName().empty() && !context.fileName.empty() &&
                                 (stop.operation() == "loadPatternFile" || stop.operation() == "readWireModel" ||
                                  stop.operation() == "runNecEngine");
    const std::string file = namesTheNecFile ? context.fileName : stop.fileName();
    if (stop.operation() == "runNecEngine") return engineAdvice(stop, file);
    for (const Rule& rule : kRules) {
        if (rule.message != nullptr && stop.message() != rule.message) continue;
        if (rule.operation != nullptr && stop.operation() != rule.operation) continue;
        if (!fits(rule.progress, stop, context)) continue;
        return filledIn(rule.advice, file, stop.operation());
    }
    return {};  // not reached: the last rule fits every stop
}

}  // namespace kelvane
