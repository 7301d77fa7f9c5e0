#pragma once
// What a NEC output file holds, gathered in one pass at start-up: every
// frequency block (texts, the first source's impedance, the currents) and
// every pattern table after it. A result is one block with one of its
// tables, or with none when the block has no pattern.
#include <cstddef>
#include <string>
#include <vector>

namespace kelvane {

// The four pattern columns the screens use, 16 bytes a row.
struct PatternRow {
    float angle = 0;
    float secondAngle = 0;
    float vertical = 0;
    float horizontal = 0;
};

struct StoredPattern {
    std::vector<PatternRow> rows;
    float peakGain = -999.999f;        // largest value of the gain the plot writes
    // The other fields' peak gains, as AppState keeps them (see there), and
    // whether the table's gains are major/minor-axis ones.
    float peakGainPhi = -999.999f;
    float peakGainTotal = -999.999f;
    bool axisGains = false;
    double peakTotalGain = 0;          // largest TOTAL gain, dBi, for the sweep
    bool hasTotalGain = false;
};

struct SegmentCurrent {
    float magnitude = 0;  // amperes
    float phase = 0;      // degrees
};

struct FrequencyBlock {
    std::string frequencyText;   // "FREQUENCY= ... MHZ", as the plot writes it
    std::string frequencyText2;  // the line after it (the wavelength)
    std::string impedanceRe;     // the first source's impedance, as the file writes it
    std::string impedanceIm;
    bool hasImpedance = false;
    // One per segment, in table order; empty when the block prints none or
    // they could not be read (the wire view then reads the file itself).
    std::vector<SegmentCurrent> currents;
    std::vector<StoredPattern> patterns;
};

struct ResultPlace {
    std::size_t block = 0;
    int pattern = -1;  // index into the block's patterns, -1 for none
};

struct NecIndex {
    std::vector<FrequencyBlock> blocks;
    // The segmentation table's rows as the file holds them (classic columns).
    std::vector<std::string> segmentationRows;
    // The segmentation table and the excitation card were both found, so the
    // currents above belong to these segments.
    bool hasWires = false;
    std::vector<ResultPlace> results;  // in file order, numbered from 1

    int resultCount() const { return static_cast<int>(results.size()); }
    // Result `number` (from 1); the number must be one of the file's.
    const FrequencyBlock& blockOf(int number) const { return blocks[results[std::size_t(number - 1)].block]; }
    const StoredPattern* patternOf(int number) const {
        const ResultPlace& place = results[std::size_t(number - 1)];
        return place.pattern < 0 ? nullptr : &blocks[place.block].patterns[std::size_t(place.pattern)];
    }
};

// The file's results and the number of the one shown, for the screens' keys
// that step through them.
struct ResultCursor {
    const NecIndex& index;
    int& shown;
};

}  // namespace kelvane
