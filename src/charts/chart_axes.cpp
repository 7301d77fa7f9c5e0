/*
 * Chooses round axis limits. roundRange tries steps of 1, 2, 2.5 and 5 times a power of ten and
 * keeps the smallest whose five steps from a floored start cover the data. lengthRange searches
 * four to ten such steps from zero for the shortest end at or above a length, starting from
 * roundRange's answer. axisLabel prints a value with the decimals its step needs, in exponent form
 * from a million up.
 */
#include "charts/chart_axes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kelvane {

AxisRange roundRange(double low, double high, double leastSpan) {
    // Past the double range the steps cannot be round: five equal ones.
    if (!std::isfinite(high - low) || !std::isfinite((high - low) * kAxisSteps))
        return {low, high, high / kAxisSteps - low / kAxisSteps};
    // Example: 10.01 to 10.02 with leastSpan 1 is widened around 10.015 to 9.515 to 10.515.
    if (high - low < leastSpan) {
        const double middle = low / 2 + high / 2;
        low = middle - leastSpan / 2, high = middle + leastSpan / 2;
    }
    // A span that is still zero, or within a billionth of high, is widened on each side by a tenth
    // of high, at least 1: 50 to 50 becomes 45 to 55.
    if (high - low <= std::fabs(high) * 1e-9) {
        const double half = std::max(1.0, std::fabs(high) * 0.1);
        low -= half, high += half;
    }
    const double raw = (high - low) / kAxisSteps;
    // power is the power of ten at or below a fifth of the span: a span of 23 gives raw 4.6 and
    // power 1.
    double power = std::pow(10.0, std::floor(std::log10(raw)));
    AxisRange range;
    // The smallest round step whose five steps from a round start reach `high`.
    for (int tries = 0; tries < 8; ++tries, power *= 10) {
        for (double factor : {1.0, 2.0, 2.5, 5.0}) {
            range.step = factor * power;
            // The small nudge keeps a low that is already a multiple of the step from flooring one
            // step down through rounding.
            range.low = std::floor(low / range.step + 1e-9) * range.step;
            range.high = range.low + kAxisSteps * range.step;
            // Tracing 0 to 23: steps 1, 2 and 2.5 reach only 5, 10 and 12.5, so step 5 gives 0 to
            // 25.
            if (range.high >= high - std::fabs(high) * 1e-12) return range;
        }
    }
    // After eight powers with no fit, the last step tried is returned.
    return range;
}

AxisRange lengthRange(double length) {
    // A length that is zero, negative or NaN gets roundRange(0, 1); one too large to scale by 1e3
    // gets roundRange(0, length).
    if (!(length > 0) || !std::isfinite(length * 1e3)) return roundRange(0, length > 0 ? length : 1);
    constexpr int kFewestSteps = 4, kMostSteps = 10;
    AxisRange best = roundRange(0, length);
    double bestSteps = kAxisSteps;
    const double first = std::pow(10.0, std::floor(std::log10(length / kMostSteps)));
    // Tracing length 7: roundRange gives 0 to 10 in steps of 2, then step 1 reaches 7 in seven
    // steps, which is shorter and wins; step 2 needs 8, and 2.5 and 5 give too few steps.
    for (double power = first; power <= length; power *= 10) {
        for (double factor : {1.0, 2.0, 2.5, 5.0}) {
            const double step = factor * power;
            const double steps = std::ceil(length / step - 1e-9);
            if (steps < kFewestSteps || steps > kMostSteps) continue;
            const double high = steps * step;
            const bool shorter = high < best.high - 1e-9 * high;
            const bool asShort = !shorter && high <= best.high + 1e-9 * high;
            if (shorter || (asShort && std::fabs(steps - kAxisSteps) < std::fabs(bestSteps - kAxisSteps))) {
                best = {0, high, step};
                bestSteps = steps;
            }
        }
    }
    return best;
}

std::string axisLabel(double value, double step) {
    char buffer[32];
    // Large values in exponent form: a label stays short, left of the panel.
    if (std::fabs(value) >= 1e6) {
        std::snprintf(buffer, sizeof buffer, "%.3g", value);
        return buffer;
    }
    // As many decimals as the step needs (2.5 needs one, 0.25 two).
    int decimals = 0;
    // Each pass multiplies by ten until the step is whole within a millionth: 0.25 becomes 2.5,
    // then 25, so two decimals, and never more than six.
    for (double scaled = step; decimals < 6 && std::fabs(scaled - std::round(scaled)) > 1e-6 * scaled;
         scaled *= 10)
        ++decimals;
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // A small negative value printed with no decimals comes out as -0 and is shown as 0.
    if (text == "-0") text = "0";
    return text;
}

}  // namespace kelvane
