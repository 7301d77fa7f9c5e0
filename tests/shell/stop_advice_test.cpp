// The plain-English line after a stop report: each stop the program makes
// gets advice that names the file as the user typed it and says what to do.
#include <gtest/gtest.h>

#include "shell/stop_advice.h"

namespace kelvane::testing {
namespace {

StopContext readerGot(int landmarks) {
    StopContext context;
    context.fileName = "dipole.out";
    context.frequencyRead = landmarks >= 1;
    context.impedanceRead = landmarks >= 2;
    context.patternHeadingRead = landmarks >= 3;
    return context;
}

TEST(StopAdvice, EachStopGetsItsOwnAdvice) {
    struct Case {
        ProgramStop stop;
        int landmarks;         // how far the NEC reader got
        std::string advice;    // the whole line
    };
    const std::string gone = "dipole.out was not found, or is not a file: check the name and the folder; a "
                             "name without an extension is also tried with config.dat's default extension, a "
                             "relative one in its default path";
    const std::vector<Case> cases = {
        {ProgramStop(kFileNotFound, "loadPatternFile", "DIPOLE.OUT"), 0, gone},
        {ProgramStop(kFileNotFound, "loadPatternFile"), 0,
         "no file was named: run kelvane with the name of a NEC output file, e.g. kelvane dipole.out"},
        {ProgramStop(kInputPastEnd, "loadPatternFile", "DIPOLE.OUT"), 0,
         "dipole.out holds no results the program can read (no FREQUENCY line where NEC-2 and nec2c write it): "
         "name a NEC-2 output file; if it is one, its deck computed nothing: add an RP card and run nec2c again"},
        {ProgramStop(kInputPastEnd, "loadPatternFile", "DIPOLE.OUT"), 1,
         "dipole.out has no antenna input parameters: give the deck a source (an EX card) and run nec2c again"},
        {ProgramStop(kInputPastEnd, "loadPatternFile", "DIPOLE.OUT"), 2,
         "dipole.out has no radiation pattern table: add an RP card to the deck and run nec2c again"},
        {ProgramStop(kOverflow, "loadPatternFile", "DIPOLE.OUT"), 3,
         "dipole.out holds a number too large to read: check that it is NEC output as the engine wrote it"},
        {ProgramStop(kInputPastEnd, "readWireModel", "DIPOLE.OUT"), 3,
         "dipole.out lacks the segmentation data, the EX card or the currents table the wire view is drawn "
         "from: give the deck an EX card and no PT -1 card, and run nec2c again"},
        {ProgramStop(kFileNotFound, "configureSettings", "/home/u/.config/kelvane/config.dat"), 0,
         "config.dat could not be read: /home/u/.config/kelvane/config.dat is there but cannot be opened; make "
         "it a readable file, or remove it to start with the built-in defaults"},
        {ProgramStop(kInputPastEnd, "configureSettings", "config.dat"), 0,
         "config.dat could not be read: config.dat holds fewer than five values; give it five lines (plot form, "
         "trace, cut, default path, default extension), or remove it to start with the built-in defaults"},
        {ProgramStop(kDeviceFault, "writeSettingsFile", "config.dat"), 3,
         "config.dat could not be written: check that config.dat and its folder may be written and that the "
         "disk is not full"},
        {ProgramStop(kFileNotFound, "writeSettingsFile", "config.dat"), 3,
         "config.dat could not be written: check that config.dat and its folder may be written and that the "
         "disk is not full"},
        {ProgramStop(kDeviceFault, "dumpScreenToPrinter", "/dev/lp0"), 3,
         "the printer /dev/lp0 could not be written: check that it is connected and yours to write to, or "
         "print to a file with --printer=FILE"},
        {ProgramStop(kDeviceTimeout, "dumpScreenToPrinter", "/dev/lp0"), 3,
         "the printer /dev/lp0 took nothing for 5 seconds: check that it is on, online and has paper, or print "
         "to a file with --printer=FILE"},
        {ProgramStop(kDeviceFault, "printPreview", "paper.png"), 3,
         "the print preview paper.png could not be written: check that its folder exists and may be written"},
        {ProgramStop(kIndexOutOfRange, "drawPatternOverlay"), 3,
         "the program cannot go on from here (in drawPatternOverlay): please report it, with the file you "
         "opened"},
        {ProgramStop(kOverflow, "parseNumber"), 3, "a number typed was too large: type a smaller one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stop.message() + " " + c.stop.place());
        EXPECT_EQ(stopAdvice(c.stop, readerGot(c.landmarks)), c.advice);
    }
}

TEST(StopAdvice, AnEngineFailureIsToldByTheEnginesOwnWords) {
    struct Case {
        std::string reason;
        std::string advice;
    };
    for (const Case& c : {
             Case{"nec2c on dipole.nec exited with status 255: GEOMETRY DATA CARD ERROR\nmore",
                  "nec2c rejected dipole.nec: GEOMETRY DATA CARD ERROR"},
             Case{"nec2c on dipole.nec exited with status 0: its output ends before its run-time line (is the disk "
                  "full?)",
                  "nec2c's output of dipole.nec was cut short, the old output kept: make room on the disk and run "
                  "the deck again"},
             Case{"nec2c on dipole.nec ended by signal Killed",
                  "nec2c rejected dipole.nec without saying why: check the deck's cards against the NEC-2 manual"},
             Case{"cannot start nec2c: No such file or directory (Debian's package nec2c provides it)",
                  "nec2c could not be started: install it (Debian's package nec2c), or name an output file "
                  "instead of the deck"},
         }) {
        SCOPED_TRACE(c.reason);
        StopContext context;
        context.fileName = "dipole.nec";
        EXPECT_EQ(stopAdvice(ProgramStop(kFileNotFound, "runNecEngine", "DIPOLE.NEC", c.reason), context), c.advice);
    }
}

TEST(StopAdvice, HowFarTheReaderGotIsReadOffTheState) {
    AppState state;
    state.fileName = "DIPOLE.OUT";
    EXPECT_EQ(stopContextOf(state).fileName, "DIPOLE.OUT");
    state.typedFileName = "dipole.out";
    StopContext context = stopContextOf(state);
    EXPECT_EQ(context.fileName, "dipole.out");
    EXPECT_FALSE(context.frequencyRead || context.impedanceRead || context.patternHeadingRead);
    state.frequencyText = "FREQUENCY= 1.4200E+01 MHZ";
    state.impedanceRe = "6.82621E+01";
    state.peakGain = -999.999f;
    context = stopContextOf(state);
    EXPECT_TRUE(context.frequencyRead && context.impedanceRead && context.patternHeadingRead);
}

}  // namespace
}  // namespace kelvane::testing
