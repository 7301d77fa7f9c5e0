#include "sweepchart/sweep_points.h"

#include <algorithm>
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

std::complex<double> reflectionCoefficient(double resistance, double reactance, double referenceOhms) {
    const std::complex<double> z(resistance, reactance);
    return (z - referenceOhms) / (z + referenceOhms);
}

double standingWaveRatio(double resistance, double reactance, double referenceOhms) {
    const double reflection = std::abs(reflectionCoefficient(resistance, reactance, referenceOhms));
    if (!(reflection < 1)) return INFINITY;
    return (1 + reflection) / (1 - reflection);
}

std::vector<SweepPoint> sweepPoints(const NecIndex& index, double referenceOhms, int source) {
    std::vector<SweepPoint> points;
    for (const FrequencyBlock& block : index.blocks) {
        SweepPoint& point = points.emplace_back();
        point.frequencyText = plainDecimal(block.frequencyNumber);
        point.frequency = parseNumber(block.frequencyNumber);
        // The first source's impedance is the block's own, also where the
        // block kept no table of sources.
        const bool first = source == 0 && block.hasImpedance;
        point.hasImpedance = first || (source >= 0 && std::size_t(source) < block.sources.size());
        if (point.hasImpedance) {
            const std::string& re = first ? block.impedanceRe : block.sources[std::size_t(source)].re;
            const std::string& im = first ? block.impedanceIm : block.sources[std::size_t(source)].im;
            point.resistanceText = plainDecimal(re);
            point.reactanceText = plainDecimal(im);
            point.resistance = parseNumber(trimmed(re));
            point.reactance = parseNumber(trimmed(im));
            point.swr = standingWaveRatio(point.resistance, point.reactance, referenceOhms);
            point.gamma = reflectionCoefficient(point.resistance, point.reactance, referenceOhms);
            point.returnLoss = -20 * std::log10(std::abs(point.gamma));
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

std::string sourceName(const NecIndex& index, int source) {
    std::string name = "SOURCE " + std::to_string(source + 1);
    for (const FrequencyBlock& block : index.blocks) {
        if (source < 0 || std::size_t(source) >= block.sources.size()) continue;
        const SourceImpedance& place = block.sources[std::size_t(source)];
        if (place.tag > 0 || place.segment > 0)
            name += ": TAG " + std::to_string(place.tag) + " SEG " + std::to_string(place.segment);
        break;
    }
    return name;
}

std::vector<int> increasingPoints(const std::vector<SweepPoint>& points) {
    std::vector<int> order;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (points[i].hasImpedance) order.push_back(static_cast<int>(i));
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return points[std::size_t(a)].frequency < points[std::size_t(b)].frequency; });
    order.erase(std::unique(order.begin(), order.end(),
                            [&](int a, int b) {
                                return points[std::size_t(a)].frequency == points[std::size_t(b)].frequency;
                            }),
                order.end());
    return order;
}

std::vector<SwrBand> swrBands(const std::vector<SweepPoint>& points, double limit) {
    const std::vector<int> order = increasingPoints(points);
    const auto at = [&](std::size_t k) -> const SweepPoint& { return points[std::size_t(order[k])]; };
    // Where the SWR crosses the limit between `inside` and `outside`: on the
    // straight line between their SWRs, or at `inside` where the line is none.
    const auto crossing = [&](const SweepPoint& inside, const SweepPoint& outside) {
        if (!std::isfinite(outside.swr) || outside.swr == inside.swr) return inside.frequency;
        return inside.frequency +
               (outside.frequency - inside.frequency) * (limit - inside.swr) / (outside.swr - inside.swr);
    };
    std::vector<SwrBand> bands;
    bool inBand = false;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const bool under = at(k).swr <= limit;
        if (under && !inBand) {
            SwrBand& band = bands.emplace_back();
            band.fromFirst = k == 0;
            band.low = k == 0 ? at(k).frequency : crossing(at(k), at(k - 1));
        } else if (!under && inBand) {
            bands.back().high = crossing(at(k - 1), at(k));
        }
        inBand = under;
    }
    if (inBand) {
        bands.back().high = at(order.size() - 1).frequency;
        bands.back().toLast = true;
    }
    return bands;
}

std::string swrBandLines(const std::vector<SwrBand>& bands, double limit) {
    char head[48];
    std::snprintf(head, sizeof head, "SWR<=%g:", limit);
    if (bands.empty()) return std::string(head) + " none\n";
    std::string text;
    for (const SwrBand& band : bands) {
        char line[128];
        std::snprintf(line, sizeof line, "%s %.4f-%.4f MHz (%.1f kHz)", head, band.low, band.high,
                      (band.high - band.low) * 1000);
        text += line;
        if (band.fromFirst && band.toLast) text += " from the first to the last frequency";
        else if (band.fromFirst) text += " from the first frequency";
        else if (band.toLast) text += " to the last frequency";
        text += "\n";
    }
    return text;
}

std::string returnLossText(double returnLoss) {
    if (!std::isfinite(returnLoss)) return "inf";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", returnLoss);
    return std::string(buffer) == "-0.00" ? "0.00" : buffer;
}

double gammaDegrees(std::complex<double> gamma) { return std::arg(gamma) * 180 / M_PI; }

std::string touchstoneText(const std::vector<SweepPoint>& points, const std::string& fileName,
                           const std::string& source, double referenceOhms) {
    char z0[40];
    std::snprintf(z0, sizeof z0, "%.10g", referenceOhms);
    std::string text = "! One-port S parameters of " + fileName + "\n! " + source + "\n! Z0 = " + z0 +
                       " ohms\n# MHZ S RI R " + z0 + "\n";
    for (int i : increasingPoints(points)) {
        const SweepPoint& p = points[std::size_t(i)];
        char line[96];
        std::snprintf(line, sizeof line, " %.9f %.9f\n", p.gamma.real(), p.gamma.imag());
        text += p.frequencyText + line;
    }
    return text;
}

std::string sweepCsv(const std::vector<SweepPoint>& points) {
    std::string text = "frequency_mhz,r_ohm,x_ohm,swr,peak_gain_dbi,return_loss_db,gamma_mag,gamma_deg\n";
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
        text += ",";
        if (p.hasImpedance) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, ",%.4f,%.2f", std::abs(p.gamma), gammaDegrees(p.gamma));
            text += returnLossText(p.returnLoss) + buffer;
        } else {
            text += ",,";
        }
        text += "\n";
    }
    return text;
}

}  // namespace kelvane
