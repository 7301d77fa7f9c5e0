#include "sweepchart/sweep_points.h"

#include <cmath>
#include <complex>
#include <cstdio>

#include "console/typed_answers.h"

namespace kelvane {

namespace {

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string plainDecimal(std::string_view text) {
    text = trimmed(text);
    const std::size_t e = text.find_first_of("Ee");
    if (e == std::string_view::npos || e == 0) return std::string(text);
    std::string_view mantissa = text.substr(0, e);
    const std::string_view exponentText = text.substr(e + 1);
    std::string sign;
    if (mantissa.front() == '-' || mantissa.front() == '+') {
        if (mantissa.front() == '-') sign = "-";
        mantissa.remove_prefix(1);
    }
    // Digits and where the point stands among them.
    std::string digits;
    long point = -1;
    for (char c : mantissa) {
        if (c == '.' && point < 0) {
            point = static_cast<long>(digits.size());
        } else if (isDigit(c)) {
            digits += c;
        } else {
            return std::string(text);
        }
    }
    if (digits.empty()) return std::string(text);
    if (point < 0) point = static_cast<long>(digits.size());
    long exponent = 0;
    bool negative = false;
    std::size_t i = 0;
    if (i < exponentText.size() && (exponentText[i] == '+' || exponentText[i] == '-'))
        negative = exponentText[i++] == '-';
    if (i == exponentText.size() || exponentText.size() - i > 3) return std::string(text);
    for (; i < exponentText.size(); ++i) {
        if (!isDigit(exponentText[i])) return std::string(text);
        exponent = exponent * 10 + (exponentText[i] - '0');
    }
    point += negative ? -exponent : exponent;
    if (point <= 0) {
        digits.insert(0, std::string(static_cast<std::size_t>(1 - point), '0'));
        point = 1;
    }
    if (point > static_cast<long>(digits.size())) digits.append(std::size_t(point) - digits.size(), '0');
    std::string whole = digits.substr(0, std::size_t(point));
    const std::string fraction = digits.substr(std::size_t(point));
    // Leading zeros of the whole part go, one is kept.
    const std::size_t nonZero = whole.find_first_not_of('0');
    whole = nonZero == std::string::npos ? "0" : whole.substr(nonZero);
    return sign + whole + (fraction.empty() ? "" : "." + fraction);
}

double standingWaveRatio(double resistance, double reactance, double referenceOhms) {
    const std::complex<double> z(resistance, reactance);
    const double reflection = std::abs((z - referenceOhms) / (z + referenceOhms));
    if (!(reflection < 1)) return INFINITY;
    return (1 + reflection) / (1 - reflection);
}

std::vector<SweepPoint> sweepPoints(const NecIndex& index, double referenceOhms) {
    std::vector<SweepPoint> points;
    for (const FrequencyBlock& block : index.blocks) {
        SweepPoint& point = points.emplace_back();
        point.frequencyText = plainDecimal(block.frequencyNumber);
        point.frequency = parseNumber(block.frequencyNumber);
        point.hasImpedance = block.hasImpedance;
        if (block.hasImpedance) {
            point.resistanceText = plainDecimal(block.impedanceRe);
            point.reactanceText = plainDecimal(block.impedanceIm);
            point.resistance = parseNumber(trimmed(block.impedanceRe));
            point.reactance = parseNumber(trimmed(block.impedanceIm));
            point.swr = standingWaveRatio(point.resistance, point.reactance, referenceOhms);
        }
        if (!block.patterns.empty() && block.patterns.front().hasTotalGain) {
            point.hasGain = true;
            point.peakGain = block.patterns.front().peakTotalGain;
        }
    }
    return points;
}

int lowestSwrPoint(const std::vector<SweepPoint>& points) {
    int lowest = -1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const SweepPoint& p = points[i];
        if (p.hasImpedance && std::isfinite(p.swr) && (lowest < 0 || p.swr < points[std::size_t(lowest)].swr))
            lowest = static_cast<int>(i);
    }
    return lowest;
}

std::string swrText(double swr) {
    if (!std::isfinite(swr)) return "inf";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", swr);
    return buffer;
}

std::string sweepCsv(const std::vector<SweepPoint>& points) {
    std::string text = "frequency_mhz,r_ohm,x_ohm,swr,peak_gain_dbi\n";
    for (const SweepPoint& p : points) {
        text += p.frequencyText + ",";
        if (p.hasImpedance) text += p.resistanceText + "," + p.reactanceText + "," + swrText(p.swr);
        else text += ",,";
        text += ",";
        if (p.hasGain) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.2f", p.peakGain);
            text += buffer;
        }
        text += "\n";
    }
    return text;
}

}  // namespace kelvane
