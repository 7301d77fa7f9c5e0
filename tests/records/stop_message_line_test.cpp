// A stop in one line, as the message line and standard error give it: the
// NEC file named as the user typed it, any other file by its own name.
#include <gtest/gtest.h>

#include "records/stop_message_line.h"

namespace kelvane::testing {
namespace {

TEST(StopMessageLine, NamesTheNecFileAsTypedAndAnyOtherAsItIs) {
    struct Case {
        const char* name;
        ProgramStop stop;
        std::string typedFileName;  // the program's own name is DIPOLE.OUT
        std::string line;
    };
    const std::vector<Case> cases = {
        {"the NEC file, typed", ProgramStop(kOverflow, "loadPatternFile", "DIPOLE.OUT"), "dipole.out",
         "Overflow in loadPatternFile, file dipole.out"},
        {"the NEC file, not typed", ProgramStop(kOverflow, "loadPatternFile", "DIPOLE.OUT"), "",
         "Overflow in loadPatternFile, file DIPOLE.OUT"},
        {"another file", ProgramStop(kDeviceFault, "writeSettingsFile", "config.dat"), "dipole.out",
         "Difetto di periferica in writeSettingsFile, file config.dat"},
        {"no file", ProgramStop(kFileNotFound, "loadPatternFile"), "dipole.out",
         "File non trovato in loadPatternFile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppState state;
        state.fileName = "DIPOLE.OUT";
        state.typedFileName = c.typedFileName;
        EXPECT_EQ(stopMessageLine(c.stop, state), c.line);
    }
}

}  // namespace
}  // namespace kelvane::testing
