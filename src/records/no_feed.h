#pragma once
// A run driven by a field alone (a plane wave, a current element) has no
// feed: no input impedance, so no SWR, no Smith chart, no S11. The screens
// and reports that need a feed say so in these words.
#include <string>

#include "records/nec_index.h"

namespace kelvane {

// What the charts write in place of an execution's impedance: "NO FEED:
// PLANE WAVE", "NO FEED: CURRENT ELEMENT"; empty for voltage sources.
inline std::string noFeedLabel(Excitation excitation) {
    switch (excitation) {
    case Excitation::PlaneWave: return "NO FEED: PLANE WAVE";
    case Excitation::CurrentElement: return "NO FEED: CURRENT ELEMENT";
    case Excitation::Voltage: break;
    }
    return {};
}

// "no feed: the run is excited by a plane wave" where no execution of the
// file is driven by a voltage source; empty otherwise.
inline std::string noFeedText(const NecIndex& index) {
    Excitation field = Excitation::Voltage;
    for (const FrequencyBlock& block : index.blocks) {
        if (block.excitation == Excitation::Voltage) return {};
        field = block.excitation;
    }
    if (field == Excitation::Voltage) return {};
    return std::string("no feed: the run is excited by ") +
           (field == Excitation::PlaneWave ? "a plane wave" : "a current element");
}

}  // namespace kelvane
