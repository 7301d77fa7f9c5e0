#pragma once
// The antenna's wires as the wire view draws them: one straight segment per
// row of the NEC file's segmentation table, with the current it carries.
#include <cstdint>
#include <string>
#include <vector>

#include "records/nec_index.h"

namespace kelvane {

// Degrees to radians, as the single-precision factor the whole view uses.
float degToRad();

struct WireSegment {
    float end1X = 0, end1Y = 0, end1Z = 0;
    float end2X = 0, end2Y = 0, end2Z = 0;
    float radius = 0;
    std::int16_t tag = 0;
    float currentMagnitude = 0;  // amperes
    float currentPhase = 0;      // degrees
    // False where the file prints no current for the segment (a PT card):
    // it is drawn as a wire without one.
    bool hasCurrent = true;
};

struct WireModel {
    // Segment k (numbered from 1, in table order) is segments[k - 1].
    std::vector<WireSegment> segments;
    std::int16_t segmentCount = 0;
    // Largest squared distance of a first end from the origin; 0 without segments.
    float firstEndReachSquared = 0;

    // Segment `number`, or an all-zero segment when there is no such segment
    // (an empty model still has a segment 1 to show).
    WireSegment segmentOrBlank(int number) const;
};

// The model of `wires` (at most 32767 segments): each row's centre, length
// and angles give its end points; the currents go to the segments by row
// order, a segment beyond them or unprinted having none. Stops with "Overflow" (in readWireModel, file `shownName`) when an
// end point is beyond the 32-bit range.
WireModel wireModelOf(const WireRows& wires, const std::string& shownName);

// Reads the segmentation table and the currents of the NEC output file at
// `path` (readWireRows) into a model; stops as that does.
WireModel readWireModel(const std::string& path, const std::string& shownName);

// Whether the index holds the segments and this block's currents for all of
// them, or knows the block prints no currents table.
bool hasWiresOf(const NecIndex& index, const FrequencyBlock& block);

// The model as readWireModel reads it, from the index instead of the file
// (when hasWiresOf says it can), with `block`'s currents; stops alike.
WireModel wireModelFromIndex(const NecIndex& index, const FrequencyBlock& block, const std::string& shownName);

// Gives the segments `block`'s currents, by row order; none where it has none.
void setCurrents(WireModel& model, const FrequencyBlock& block);

// How many of the model's segments have a current.
std::size_t segmentsWithCurrent(const WireModel& model);

}  // namespace kelvane
