#pragma once
// Where a NEC output file's executions start. Each frequency line starts
// one; within a frequency, so does each further input parameters table (a
// run after a changed load, each port of a coupling calculation driven in
// turn, a repeated excitation), each further plane wave or current element
// (its excitation line) and each currents table after another one or after
// a pattern (a further incidence angle). The index and the readers that
// walk the file again count executions alike by this one class.
#include <string_view>

#include "records/nec_index.h"

namespace kelvane {

enum class ExecutionStart {
    None,           // the line starts no execution
    Frequency,      // a frequency line: an execution at a new frequency
    SameFrequency,  // another execution at the frequency before
};

// The excitation a line of the excitation part names ("PLANE WAVE ...",
// "CURRENT SOURCE", a receiving pattern's parameters' heading, whose run
// sweeps plane waves); Voltage for any other line.
Excitation excitationNamedBy(std::string_view line);

class ExecutionStarts {
public:
    // Whether `line`, the next line of the file (a frequency line's
    // wavelength line may be passed over), starts an execution.
    ExecutionStart see(std::string_view line);

private:
    // Starts another execution at the same frequency when the one now
    // read has already printed any of its parts.
    ExecutionStart another();

    bool inFrequency_ = false;
    bool inputSeen_ = false;
    bool fieldSeen_ = false;
    bool currentsSeen_ = false;
    bool patternSeen_ = false;
};

}  // namespace kelvane
