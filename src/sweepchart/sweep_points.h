#pragma once
// The figures of a frequency sweep, one point per frequency block: the
// frequency, the first source's impedance, the SWR it gives against a
// reference impedance, and the peak total gain where the block has a pattern.
#include <string>
#include <string_view>
#include <vector>

#include "records/nec_index.h"

namespace kelvane {

struct SweepPoint {
    std::string frequencyText;  // MHz, with every digit the file gives ("14.150")
    double frequency = 0;       // MHz
    bool hasImpedance = false;
    std::string resistanceText;  // ohms, as the file gives them
    std::string reactanceText;
    double resistance = 0;
    double reactance = 0;
    double swr = 0;  // infinite where the resistance is not positive
    bool hasGain = false;
    double peakGain = 0;  // dBi: the largest TOTAL gain of the block's first pattern
};

// A number the file writes in exponent form ("1.4150E+01") as a plain
// decimal with the same digits ("14.150"); other text comes back trimmed.
std::string plainDecimal(std::string_view text);

// SWR = (1 + |G|) / (1 - |G|), G = (Z - Z0) / (Z + Z0); infinite when |G| >= 1.
double standingWaveRatio(double resistance, double reactance, double referenceOhms);

std::vector<SweepPoint> sweepPoints(const NecIndex& index, double referenceOhms);

// The point with the lowest finite SWR, or -1 when none has one.
int lowestSwrPoint(const std::vector<SweepPoint>& points);

// "frequency_mhz,r_ohm,x_ohm,swr,peak_gain_dbi" and one line per point.
std::string sweepCsv(const std::vector<SweepPoint>& points);

// An SWR as the chart and the CSV write it: three decimals, "inf" when infinite.
std::string swrText(double swr);

}  // namespace kelvane
