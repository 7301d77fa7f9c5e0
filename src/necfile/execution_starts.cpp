#include "necfile/execution_starts.h"

#include "necfile/blank_runs.h"
#include "necfile/nec_landmarks.h"

namespace kelvane {

Excitation excitationNamedBy(std::string_view line) {
    const std::size_t first = firstNotBlank(line);
    if (first == std::string_view::npos) return Excitation::Voltage;
    const std::string_view text = line.substr(first);
    if (text.starts_with("PLANE WAVE")) return Excitation::PlaneWave;
    if (text.starts_with("CURRENT SOURCE")) return Excitation::CurrentElement;
    // A receiving pattern's run is driven by the plane waves it sweeps.
    if (text.starts_with("---") && text.find("RECEIVING PATTERN PARAMETERS") != std::string_view::npos)
        return Excitation::PlaneWave;
    return Excitation::Voltage;
}

ExecutionStart ExecutionStarts::another() {
    const bool started = inputSeen_ || fieldSeen_ || currentsSeen_ || patternSeen_;
    inputSeen_ = fieldSeen_ = currentsSeen_ = patternSeen_ = false;
    return started ? ExecutionStart::SameFrequency : ExecutionStart::None;
}

ExecutionStart ExecutionStarts::see(std::string_view line) {
    if (isFrequencyLine(line)) {
        inFrequency_ = true;
        inputSeen_ = fieldSeen_ = currentsSeen_ = patternSeen_ = false;
        return ExecutionStart::Frequency;
    }
    if (!inFrequency_) return ExecutionStart::None;
    ExecutionStart start = ExecutionStart::None;
    if (isInputParameterHeading(line)) {
        start = another();
        inputSeen_ = true;
    } else if (excitationNamedBy(line) != Excitation::Voltage) {
        start = another();
        fieldSeen_ = true;
    } else if (isCurrentsHeading(line)) {
        if (currentsSeen_ || patternSeen_) start = another();
        currentsSeen_ = true;
    } else if (isPatternHeading(line)) {
        patternSeen_ = true;
    }
    return start;
}

}  // namespace kelvane
