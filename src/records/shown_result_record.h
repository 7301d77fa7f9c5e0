#pragma once
// The shown result's record: what was read of the result the screens show
// and the figures derived from its pattern table. Numbers are 32-bit reals,
// as the file formats and the screens expect them; the row counters are
// whole numbers (a table that fits in the index's memory has far fewer than
// 2^24 rows, so each is exactly the real it was once kept as).
#include <cstddef>
#include <optional>
#include <string>

#include "records/gain_kind.h"

namespace kelvane {

// The two cuts the plot's rules trace: the vertical plane through the peak
// and the horizontal ring.
enum class TraceCut { Vertical, Horizontal };

struct ShownResultRecord {
    int tableSize = 0;  // largest row index of the pattern table
    int nextRow = 0;    // the row after the pattern's last (1: no rows)
    float firstAngle = 0;
    float peakGain = 0;
    std::string impedanceRe;
    std::string impedanceIm;
    std::string frequencyText;
    std::string frequencyText2;
    float angleStep = 0;
    float maxAngle = 0;
    float peakField = 0;
    // The cut traced (the wire view sets the vertical one when opened); none
    // at first. Listed as the trace column it stands for: 0, 2 or 3.
    std::optional<TraceCut> tracedCut;

    // Not one of the state's listed fields: the peak gains of the E(phi) and
    // total fields (see peakGain), and whether the table's gains are
    // major/minor-axis ones.
    float peakGainPhi = 0;
    float peakGainTotal = 0;
    bool axisGains = false;
    // Not listed either: what the table's gain columns hold.
    GainKind gainKind = GainKind::Power;
    // Not listed either: what stands in place of the impedance for a run
    // driven by a field ("NO FEED: PLANE WAVE"); empty for a fed one.
    std::string noFeed;
    // Not listed either: the reader found the file ending inside a pattern
    // table (it was cut off).
    bool patternCutOff = false;
    // Not listed either: lines of the shown table passed over (no angles,
    // or no row's shape).
    std::size_t patternLinesPassedOver = 0;
    // Not listed either: lines of the segmentation table and the currents
    // tables the reader left out (no row's shape).
    std::size_t wireLinesPassedOver = 0;
};

}  // namespace kelvane
