#pragma once
// The Smith chart on the 640x480 screen: the sweep's impedances normalised
// to the reference impedance, as the reflection coefficient G on the unit
// circle, with resistance circles, reactance arcs, the circle of the SWR
// limit, and a cursor on one frequency whose figures are written beside it.
#include <complex>
#include <string>
#include <vector>

#include "sweepchart/sweep_points.h"

namespace kelvane {

class Console;

struct ChartPixel {
    double x = 0;
    double y = 0;
};

// Where G is drawn: the chart's centre is G = 0, its unit circle |G| = 1,
// the real axis across and positive reactance above.
ChartPixel smithPixel(std::complex<double> gamma);

// Clears the screen and draws the whole chart in mode 12; `source` names the
// source described (empty: none named); `forPrinter` draws it in the colours
// the printer puts dots for.
void drawSmithChart(Console& console, const std::vector<SweepPoint>& points, double referenceOhms, int cursor,
                    double swrLimit, const std::string& source, bool forPrinter = false);

// "Z= 48.404 -J0.65824": R + jX with the digits the file gives.
std::string impedanceText(const SweepPoint& point);

inline constexpr const char* kSmithPrompt =
    "<- -> frequency  Z reference  S sweep chart  N next source  P print  <ESC> exit";
// The prompt once one of the chart's keys was used: G and "?" too.
inline constexpr const char* kSmithKeysPrompt =
    "<- -> frequency  Z Z0  S sweep  N source  G panel  P print  ? keys  <ESC> exit";

}  // namespace kelvane
