#pragma once
// The figures of a frequency sweep, one point per frequency block: the
// frequency, one source's impedance, the SWR, reflection coefficient and
// return loss it gives against a reference impedance, and the peak total
// gain where the block has a pattern.
#include <complex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/nec_index.h"
#include "records/result_figures.h"

namespace kelvane {

struct SweepPoint {
    std::string frequencyText;  // MHz, with every digit the file gives ("14.150")
    double frequency = 0;       // MHz
    bool hasImpedance = false;
    // The block gives an impedance, but no number in it ("nan"): left out.
    bool impedanceUnreadable = false;
    // ... or one beyond the range of numbers ("1.0000E+400"): left out too.
    bool impedanceOutOfRange = false;
    // What the charts say at a point without an impedance: a field's run
    // has no feed to have one.
    std::string noImpedanceText = "NO IMPEDANCE";
    std::string resistanceText;  // ohms, as the file gives them
    std::string reactanceText;
    double resistance = 0;
    double reactance = 0;
    double swr = 0;  // infinite where the resistance is not positive
    std::complex<double> gamma;  // G = (Z - Z0) / (Z + Z0)
    double returnLoss = 0;       // dB, -20 log10 |G|: infinite at a match
    bool hasGain = false;
    double peakGain = 0;  // dBi: the largest TOTAL gain of the block's first pattern
    int group = 0;        // the block's FR group (`FrequencyBlock::frequencyGroup`)
};

// The frequencies the points' data covers: each FR group's, from its lowest
// frequency to its highest. Between groups there is no data, so nothing is
// drawn or worked out across.
class FrequencyCoverage {
public:
    explicit FrequencyCoverage(const std::vector<SweepPoint>& points);
    // Whether the data runs on between the two frequencies: one group's
    // frequencies reach from the lower to the higher.
    bool joins(double a, double b) const;

private:
    std::vector<std::pair<double, double>> spans_;  // each group's lowest and highest
};

// A number the file writes in exponent form ("1.4150E+01") as a plain
// decimal with the same digits ("14.150"); other text comes back trimmed.
std::string plainDecimal(std::string_view text);

// SWR = (1 + |G|) / (1 - |G|), G = (Z - Z0) / (Z + Z0); infinite when |G| >= 1.
double standingWaveRatio(double resistance, double reactance, double referenceOhms);

// G = (Z - Z0) / (Z + Z0).
std::complex<double> reflectionCoefficient(double resistance, double reactance, double referenceOhms);

// The points of source `source` (from 0): a block without that source has no
// impedance.
std::vector<SweepPoint> sweepPoints(const NecIndex& index, double referenceOhms, int source = 0);

// What to say of impedances the file writes beyond the range of numbers
// (a double's), naming the first frequency: "impedance out of range at
// 146.25 MHz: left out", "... at 146.25 MHz and 2 more frequencies: left
// out"; empty when every impedance is in range. Any source's counts.
std::string outOfRangeNote(const NecIndex& index);

// "SOURCE 2: TAG 2 SEG 10" (`source` from 0), the place as the first block
// holding that source gives it.
std::string sourceName(const NecIndex& index, int source);

// Every point in increasing frequency, points of one frequency in file
// order, those without a finite frequency last: the order the sweep chart
// joins its curves in and its cursor steps through.
std::vector<int> frequencyOrder(const std::vector<SweepPoint>& points);

// The points with an impedance in increasing frequency; of repeated
// frequencies the first in the file is kept.
std::vector<int> increasingPoints(const std::vector<SweepPoint>& points);

// A frequency range where the SWR stays at or under a limit, MHz; its ends
// are interpolated between the points around each crossing, or are the first
// or last frequency of the sweep, or of an FR group (never across a gap
// between groups).
struct SwrBand {
    double low = 0;
    double high = 0;
    bool fromFirst = false;
    bool toLast = false;
    bool fromGroupStart = false;  // starts at a group's first frequency, after a gap
    bool toGroupEnd = false;      // ends at a group's last frequency, before a gap
};

// Every range of the points (those `increasingPoints` gives) where SWR <= limit.
std::vector<SwrBand> swrBands(const std::vector<SweepPoint>& points, double limit);

// One line per range, "SWR<=2: 7.0652-7.3981 MHz (332.9 kHz)", or
// "SWR<=2: none", an end at the data's edge said ("to the last frequency",
// "to the last frequency of its FR card"); each ends in a newline.
std::string swrBandLines(const std::vector<SwrBand>& bands, double limit);

// The bands of the points as swrBandLines writes them, but a band needs two
// frequencies: one of no width (a lone frequency under the limit between
// frequencies that have no SWR) is none, and a sweep of one frequency with
// an impedance under the limit says "SWR<=2: one frequency gives no band"
// (over it, "SWR<=2: none" as ever).
std::string swrBandText(const std::vector<SweepPoint>& points, double limit);

// The same on one row of at most `room` characters, for the charts: every
// band in full when they fit; else, of two or more, each one's range
// ("SWR<=2: 3 bands: 7.0000-7.1000, 7.2000-7.3000, 7.4000-7.5000 MHz"),
// else their count and the widest ("SWR<=2: 5 bands, widest 7.0652-7.3981
// MHz (332.9 kHz)"); a single band too long for the row says where it meets
// the sweep's edge in few words ("whole sweep", "to sweep end"); what still
// does not fit ends in " ..." after its last whole word.
std::string swrBandRow(const std::vector<SweepPoint>& points, double limit, std::size_t room);

// An SWR limit as the bands name it: the shortest decimal that reads back
// as the limit ("2", "1.5", "1.0000001").
std::string swrLimitText(double limit);

// The point with the lowest finite SWR, or -1 when none has one.
int lowestSwrPoint(const std::vector<SweepPoint>& points);

// What the points' peak gains are: the kind of gain of the blocks' first
// tables (the first block's that has one; the power gain without any).
GainKind sweepGainKind(const NecIndex& index);

// "frequency_mhz,r_ohm,x_ohm,swr,peak_gain_dbi,return_loss_db,gamma_mag,gamma_deg"
// and one line per point; the peak's column named for `kind` (gainLabels).
std::string sweepCsv(const std::vector<SweepPoint>& points, GainKind kind = GainKind::Power);

// The same with a column more for each figure of the table with a CSV
// column, in the sweep's order ("front_to_back_db,elevation_deg,..."), from
// each point's block's figures (two decimals; empty where the block has no
// such figure, or no figures).
std::string sweepCsv(const std::vector<SweepPoint>& points, const std::vector<BlockFigures>& figures,
                     GainKind kind = GainKind::Power);

// An SWR as the chart and the CSV write it: three decimals, "inf" when infinite.
std::string swrText(double swr);

// A return loss as the chart and the CSV write it: two decimals, "inf" at a match.
std::string returnLossText(double returnLoss);

// The angle of G in degrees, -180 to 180.
double gammaDegrees(std::complex<double> gamma);

// The one-port Touchstone (version 1) file of the points: comment lines
// naming `fileName`, `source` and Z0, the option line "# MHZ S RI R Z0" and
// one line per frequency (those `increasingPoints` gives) with S11 = G.
std::string touchstoneText(const std::vector<SweepPoint>& points, const std::string& fileName,
                           const std::string& source, double referenceOhms);

}  // namespace kelvane
