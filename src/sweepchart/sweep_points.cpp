/*
 * Builds one sweep point per frequency block of a NEC index and derives everything else from those
 * points: orderings, SWR bands under a limit, their text for reports and chart rows, and CSV and
 * Touchstone output. Numbers are read through fileNumber, so an overflowing impedance makes only
 * that point's value absent instead of stopping the program. increasingPoints supplies the
 * ordered, de-duplicated points that swrBands and touchstoneText walk. FrequencyCoverage keeps a
 * band from running across the gap between FR groups. appendDecimal is the one number writer
 * behind the CSV cells, the SWR text and the return loss text.
 */
#include "sweepchart/sweep_points.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <complex>
#include <cstdio>

#include "console/csv_cell.h"
#include "console/printable_name.h"
#include "console/program_stop.h"
#include "console/typed_answers.h"
#include "records/figure_table.h"
#include "records/no_feed.h"

namespace kelvane {

namespace {

// Only spaces are trimmed. All-space or empty text gives an empty view, and "  14.1 " gives
// "14.1".
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The most digits plainDecimal writes out: a longer number keeps its exponent.
constexpr long kLongestPlain = 24;

// A number the program writes: fixed with `decimals`, or in exponent form
// where the fixed one would run long; never cut. Appended to `out`: a
// sweep's table writes a dozen numbers a frequency.
void appendDecimal(std::string& out, double value, int decimals) {
    // NaN and the infinities are written as words whatever `decimals` is, so a CSV cell reads
    // "nan", "inf" or "-inf".
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "inf" : "-inf";
        return;
    }
    char buffer[64];
    // Beyond 1e15 a fixed form runs long: the value goes in exponent form, whole.
    if (std::fabs(value) >= 1e15) {
        // Seventeen significant digits are enough to read the same double back.
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
        out += buffer;
        return;
    }
    // The fixed form as printf writes it, without its format's parsing.
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // If to_chars reports an error, printf's fixed form writes the value instead.
    if (written.ec != std::errc{}) {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
        out += buffer;
        return;
    }
    out.append(buffer, written.ptr);
}

std::string decimalText(double value, int decimals) {
    std::string text;
    appendDecimal(text, value, decimals);
    return text;
}

// A return loss as returnLossText writes it, appended to `out`.
void appendReturnLoss(std::string& out, double returnLoss) {
    // `at` marks where this number starts, so only the appended part is compared. For example,
    // -0.001 at two decimals writes "-0.00", which becomes "0.00".
    const std::size_t at = out.size();
    appendDecimal(out, returnLoss, 2);
    if (out.compare(at, std::string::npos, "-0.00") == 0) out.replace(at, std::string::npos, "0.00");
}

// A number of the file, or NaN where it is beyond the range of numbers
// (`outOfRange` then set): one such number makes its own value absent,
// never the whole sweep.
double fileNumber(std::string_view text, bool& outOfRange) {
    // Only a ProgramStop carrying kOverflow is caught; any other stop propagates. The flag is only
    // ever set, never cleared, so one flag can gather overflow from several numbers.
    try {
        return parseNumber(text);
    } catch (const ProgramStop& stop) {
        if (stop.message() != kOverflow) throw;
        outOfRange = true;
        return NAN;
    }
}

// The text is trimmed and read with a fresh flag; only overflow answers true.
bool numberOutOfRange(std::string_view text) {
    bool outOfRange = false;
    fileNumber(trimmed(text), outOfRange);
    return outOfRange;
}

}  // namespace

// The number is split into mantissa digits and a point position, the point is moved by the
// exponent, and the digits are joined again. For "1.4150E+01": digits "14150", point 1, exponent
// 1, point 2, result "14.150". For "5E-03": point 1-3=-2, padded to "0005" with point 1, result
// "0.005". A leading '+' is dropped and a '-' is kept.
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
        // A second point falls to the else branch, so the text comes back unchanged.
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
    // An empty exponent, or one of more than three digits, leaves the text as it is.
    if (i == exponentText.size() || exponentText.size() - i > 3) return std::string(text);
    for (; i < exponentText.size(); ++i) {
        if (!isDigit(exponentText[i])) return std::string(text);
        exponent = exponent * 10 + (exponentText[i] - '0');
    }
    // The cap holds for either sign, so padding never adds more than 24 zeros.
    if (exponent > kLongestPlain) return std::string(text);
    point += negative ? -exponent : exponent;
    // A point at or left of the first digit gets zeros in front, leaving exactly one "0" before
    // the point.
    if (point <= 0) {
        digits.insert(0, std::string(static_cast<std::size_t>(1 - point), '0'));
        point = 1;
    }
    // A point beyond the digits pads zeros on the right. For example, "1.5E+03" gives "1500" with
    // no fraction.
    if (point > static_cast<long>(digits.size())) digits.append(std::size_t(point) - digits.size(), '0');
    std::string whole = digits.substr(0, std::size_t(point));
    const std::string fraction = digits.substr(std::size_t(point));
    // Leading zeros of the whole part go, one is kept.
    const std::size_t nonZero = whole.find_first_not_of('0');
    // For example, "0.5E+01" has digits "05" with the point after both, which gives "5".
    whole = nonZero == std::string::npos ? "0" : whole.substr(nonZero);
    return sign + whole + (fraction.empty() ? "" : "." + fraction);
}

std::complex<double> reflectionCoefficient(double resistance, double reactance, double referenceOhms) {
    const std::complex<double> z(resistance, reactance);
    return (z - referenceOhms) / (z + referenceOhms);
}

// (1 + |G|) / (1 - |G|) = (1 + |G|)^2 / (1 - |G|^2), and 1 - |G|^2 is
// 4 R Z0 / |Z + Z0|^2: worked out on values scaled to the largest, so that
// neither an impedance far from Z0 nor a Z0 near the ends of the range
// rounds |G| to 1 or overflows.
double standingWaveRatio(double resistance, double reactance, double referenceOhms) {
    // Everything is divided by the largest magnitude. For R=100, X=0, Z0=50: r=1, z0=0.5, sum
    // 2.25, notReflected 0.889, reflection 1/3, SWR (4/3)^2/0.889 = 2.
    const double scale = std::max({std::fabs(resistance), std::fabs(reactance), std::fabs(referenceOhms)});
    // A largest magnitude of zero, or one that is not finite, gives an infinite SWR.
    if (!(scale > 0) || !std::isfinite(scale)) return INFINITY;
    const double r = resistance / scale, x = reactance / scale, z0 = referenceOhms / scale;
    const double sum = (r + z0) * (r + z0) + x * x;
    const double notReflected = 4 * r * z0 / sum;  // 1 - |G|^2
    // With a positive Z0, a resistance of zero or less makes this zero or negative, so the SWR is
    // infinite.
    if (!(notReflected > 0)) return INFINITY;
    // The clamp at zero keeps rounding from putting a negative value under the square root.
    const double reflection = std::sqrt(std::max(0.0, ((r - z0) * (r - z0) + x * x) / sum));
    return (1 + reflection) * (1 + reflection) / notReflected;
}

// Points come out in block order, one per block, whether or not the block has an impedance or a
// gain.
std::vector<SweepPoint> sweepPoints(const NecIndex& index, double referenceOhms, int source) {
    std::vector<SweepPoint> points;
    for (const FrequencyBlock& block : index.blocks) {
        SweepPoint& point = points.emplace_back();
        // A fine sweep's frequencies with the digits its FR card gives.
        const std::string& frequency = block.exactFrequency.empty() ? block.frequencyNumber : block.exactFrequency;
        point.frequencyText = plainDecimal(frequency);
        bool frequencyOutOfRange = false;  // the frequency is then NaN: not drawn
        point.frequency = fileNumber(frequency, frequencyOutOfRange);
        point.group = block.frequencyGroup;
        // This label is set before the impedance is looked at; an out-of-range impedance
        // overwrites it below.
        if (block.excitation != Excitation::Voltage) point.noImpedanceText = noFeedLabel(block.excitation);
        // The first source's impedance is the block's own, also where the
        // block kept no table of sources.
        const bool first = source == 0 && block.hasImpedance;
        // Any other source needs its index inside the block's sources table. Source 0 falls back
        // to sources[0] when the block has no impedance of its own.
        point.hasImpedance = first || (source >= 0 && std::size_t(source) < block.sources.size());
        if (point.hasImpedance) {
            const std::string& re = first ? block.impedanceRe : block.sources[std::size_t(source)].re;
            const std::string& im = first ? block.impedanceIm : block.sources[std::size_t(source)].im;
            // A text without a digit would read as 0 ohms: no value at all.
            const auto hasDigit = [](const std::string& text) {
                return text.find_first_of("0123456789") != std::string::npos;
            };
            // Where either part lacks a digit, resistance and reactance stay 0 and the point ends
            // up with no impedance.
            point.impedanceUnreadable = !hasDigit(re) || !hasDigit(im);
            bool outOfRange = false;
            if (!point.impedanceUnreadable) {
                // Both reads share one flag, so overflow in either part marks the whole impedance
                // as out of range.
                point.resistance = fileNumber(trimmed(re), outOfRange);
                point.reactance = fileNumber(trimmed(im), outOfRange);
            }
            if (outOfRange) {
                point.impedanceUnreadable = point.impedanceOutOfRange = true;
                point.noImpedanceText = "IMPEDANCE OUT OF RANGE";
                // The parts are zeroed so that no NaN is left in the point's fields.
                point.resistance = point.reactance = 0;
            }
            point.hasImpedance = !point.impedanceUnreadable;
            if (point.hasImpedance) {
                point.resistanceText = plainDecimal(re);
                point.reactanceText = plainDecimal(im);
                point.swr = standingWaveRatio(point.resistance, point.reactance, referenceOhms);
                point.gamma = reflectionCoefficient(point.resistance, point.reactance, referenceOhms);
                // A perfect match has |G| = 0, so log10 gives minus infinity and the return loss
                // is infinite.
                point.returnLoss = -20 * std::log10(std::abs(point.gamma));
            }
        }
        // Only the block's first pattern is consulted for the peak gain.
        if (!block.patterns.empty() && block.patterns.front().hasTotalGain) {
            point.hasGain = true;
            point.peakGain = block.patterns.front().peakTotalGain;
        }
    }
    return points;
}

// The raw texts of the block's own impedance and of every source are checked. Blocks are counted,
// not numbers, so three bad blocks read "... at X MHz and 2 more frequencies: left out".
std::string outOfRangeNote(const NecIndex& index) {
    std::string first;
    int count = 0;
    for (const FrequencyBlock& block : index.blocks) {
        bool outOfRange = numberOutOfRange(block.impedanceRe) || numberOutOfRange(block.impedanceIm);
        for (const SourceImpedance& place : block.sources)
            outOfRange = outOfRange || numberOutOfRange(place.re) || numberOutOfRange(place.im);
        if (!outOfRange) continue;
        if (++count == 1) first = printableName(plainDecimal(block.frequencyNumber));
    }
    if (count == 0) return {};
    std::string note = "impedance out of range at " + first + " MHz";
    if (count > 1) note += " and " + std::to_string(count - 1) + (count == 2 ? " more frequency" : " more frequencies");
    return note + ": left out";
}

int lowestSwrPoint(const std::vector<SweepPoint>& points) {
    int lowest = -1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const SweepPoint& p = points[i];
        // The strict comparison keeps the earlier point on a tie, and infinite SWRs are skipped.
        if (p.hasImpedance && std::isfinite(p.swr) && (lowest < 0 || p.swr < points[std::size_t(lowest)].swr))
            lowest = static_cast<int>(i);
    }
    return lowest;
}

std::string swrText(double swr) { return decimalText(swr, 3); }

// The tag and segment come from the first block whose sources table reaches `source`, and only
// when either is positive. With no such block the name is just "SOURCE n".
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

std::vector<int> frequencyOrder(const std::vector<SweepPoint>& points) {
    std::vector<int> order(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) order[i] = static_cast<int>(i);
    const auto key = [&](int i) {
        const double f = points[std::size_t(i)].frequency;
        // Mapping NaN to infinity keeps the comparison a strict ordering, which a raw NaN would
        // break.
        return std::isfinite(f) ? f : INFINITY;  // after every finite one, in file order
    };
    // The stable sort keeps file order among equal frequencies.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
    return order;
}

std::vector<int> increasingPoints(const std::vector<SweepPoint>& points) {
    std::vector<int> order;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (points[i].hasImpedance) order.push_back(static_cast<int>(i));
    // Sorting stably before unique means that, of repeated frequencies, the point earliest in the
    // file survives.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return points[std::size_t(a)].frequency < points[std::size_t(b)].frequency; });
    order.erase(std::unique(order.begin(), order.end(),
                            [&](int a, int b) {
                                return points[std::size_t(a)].frequency == points[std::size_t(b)].frequency;
                            }),
                order.end());
    return order;
}

// Spans are first indexed by group number, then packed so that only groups with a finite frequency
// remain. For example, groups 0 and 2 keep two spans and group 1 leaves none.
FrequencyCoverage::FrequencyCoverage(const std::vector<SweepPoint>& points) {
    std::vector<bool> seen;
    for (const SweepPoint& p : points) {
        if (!std::isfinite(p.frequency) || p.group < 0) continue;
        const std::size_t group = std::size_t(p.group);
        if (group >= spans_.size()) {
            spans_.resize(group + 1);
            seen.resize(group + 1);
        }
        auto& [low, high] = spans_[group];
        // `seen` marks a group's first point, whose frequency starts both ends of the span.
        low = seen[group] ? std::min(low, p.frequency) : p.frequency;
        high = seen[group] ? std::max(high, p.frequency) : p.frequency;
        seen[group] = true;
    }
    std::vector<std::pair<double, double>> seenSpans;
    for (std::size_t g = 0; g < spans_.size(); ++g)
        if (seen[g]) seenSpans.push_back(spans_[g]);
    spans_ = std::move(seenSpans);
}

bool FrequencyCoverage::joins(double a, double b) const {
    // With one group or none there is no gap, so any two frequencies join.
    if (spans_.size() <= 1) return true;
    const double low = std::min(a, b), high = std::max(a, b);
    // Both frequencies must fall inside a single span, ends included.
    return std::any_of(spans_.begin(), spans_.end(),
                       [&](const auto& span) { return span.first <= low && high <= span.second; });
}

std::vector<SwrBand> swrBands(const std::vector<SweepPoint>& points, double limit) {
    const std::vector<int> order = increasingPoints(points);
    const FrequencyCoverage coverage(points);
    const auto at = [&](std::size_t k) -> const SweepPoint& { return points[std::size_t(order[k])]; };
    // Where the SWR crosses the limit between `inside` and `outside`: on the
    // straight line between their SWRs, or at `inside` where the line is none.
    const auto crossing = [&](const SweepPoint& inside, const SweepPoint& outside) {
        // When the outside SWR is infinite or equals the inside one, the line gives no crossing
        // and the band ends at the inside point.
        if (!std::isfinite(outside.swr) || outside.swr == inside.swr) return inside.frequency;
        // For example, inside 7.0 MHz at SWR 1.8 and outside 6.9 MHz at 2.2, with limit 2: 7.0 +
        // (-0.1)(0.2)/(0.4) = 6.95 MHz.
        return inside.frequency +
               (outside.frequency - inside.frequency) * (limit - inside.swr) / (outside.swr - inside.swr);
    };
    std::vector<SwrBand> bands;
    bool inBand = false;
    for (std::size_t k = 0; k < order.size(); ++k) {
        // A gap between groups ends a band at the data's edge.
        const bool gap = k > 0 && !coverage.joins(at(k - 1).frequency, at(k).frequency);
        // A band open across a gap is closed at the last frequency before the gap.
        if (gap && inBand) {
            bands.back().high = at(k - 1).frequency;
            bands.back().toGroupEnd = true;
            inBand = false;
        }
        const bool under = at(k).swr <= limit;
        if (under && !inBand) {
            SwrBand& band = bands.emplace_back();
            band.fromFirst = k == 0;
            band.fromGroupStart = gap;
            // At the first point or just after a gap nothing lies below to interpolate with, so
            // the band starts at this point.
            band.low = k == 0 || gap ? at(k).frequency : crossing(at(k), at(k - 1));
        } else if (!under && inBand) {
            bands.back().high = crossing(at(k - 1), at(k));
        }
        inBand = under;
    }
    // A band still open after the last point runs to the last frequency.
    if (inBand) {
        bands.back().high = at(order.size() - 1).frequency;
        bands.back().toLast = true;
    }
    return bands;
}

std::string swrLimitText(double limit) {
    char buffer[40];
    // to_chars with no format writes the shortest text that reads back as the value, so 2.0 gives
    // "2".
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, limit).ptr;
    return std::string(buffer, end);
}

std::string swrBandLines(const std::vector<SwrBand>& bands, double limit) {
    char head[48];
    std::snprintf(head, sizeof head, "SWR<=%s:", swrLimitText(limit).c_str());
    if (bands.empty()) return std::string(head) + " none\n";
    std::string text;
    for (const SwrBand& band : bands) {
        char line[128];
        // The ends are in MHz, so (high - low) * 1000 is the width in kHz.
        std::snprintf(line, sizeof line, "%s %.4f-%.4f MHz (%.1f kHz)", head, band.low, band.high,
                      (band.high - band.low) * 1000);
        text += line;
        // A band spanning the whole sweep is named that way before the FR-card wording is
        // considered.
        if (band.fromFirst && band.toLast) text += " from the first to the last frequency";
        else if (band.fromGroupStart && band.toGroupEnd) text += " from the first to the last frequency of its FR card";
        else {
            if (band.fromFirst) text += " from the first frequency";
            else if (band.fromGroupStart) text += " from the first frequency of its FR card";
            if (band.toLast) text += " to the last frequency";
            else if (band.toGroupEnd) text += " to the last frequency of its FR card";
        }
        text += "\n";
    }
    return text;
}

namespace {

// The bands of some width: a lone frequency makes none.
std::vector<SwrBand> bandsWithWidth(const std::vector<SweepPoint>& points, double limit) {
    std::vector<SwrBand> bands = swrBands(points, limit);
    // The negated comparison also drops a band whose ends are NaN.
    std::erase_if(bands, [](const SwrBand& band) { return !(band.high > band.low); });
    return bands;
}

// A sweep of one frequency, at or under the limit: what was a band of no width.
bool oneFrequencyUnder(const std::vector<SweepPoint>& points, double limit) {
    const std::vector<int> order = increasingPoints(points);
    return order.size() == 1 && points[std::size_t(order.front())].swr <= limit;
}

// Where a band meets the sweep's or its FR card's edge, in few words.
std::string shortEdgeNote(const SwrBand& band) {
    const bool first = band.fromFirst || band.fromGroupStart;
    const bool last = band.toLast || band.toGroupEnd;
    // The FR-card wording is used unless the band covers the whole sweep. For example, fromFirst
    // with toGroupEnd gives " whole FR card".
    const bool card = !(band.fromFirst && band.toLast) && (band.fromGroupStart || band.toGroupEnd);
    const std::string what = card ? "FR card" : "sweep";
    if (first && last) return " whole " + what;
    if (first) return " from " + what + " start";
    if (last) return " to " + what + " end";
    return "";
}

// A row longer than its room ends in " ..." after its last whole word.
std::string cutAtWord(const std::string& row, std::size_t room) {
    // The cut happens at the last space at or before room-4, with spaces before it trimmed. For
    // example, "SWR<=2: abc def" in a room of 12 gives "SWR<=2: ...". With no space the row is cut
    // mid-word, and a room under 4 gets a plain cut.
    if (row.size() <= room) return row;
    if (room < 4) return row.substr(0, room);
    std::size_t end = room - 4;
    if (row[end] != ' ') {
        const std::size_t space = row.rfind(' ', end);
        if (space != std::string::npos) end = space;
    }
    while (end > 0 && row[end - 1] == ' ') --end;
    return row.substr(0, end) + " ...";
}

std::string rangeText(const SwrBand& band) {
    char text[80];
    std::snprintf(text, sizeof text, "%.4f-%.4f", band.low, band.high);
    return text;
}

}  // namespace

std::string swrBandText(const std::vector<SweepPoint>& points, double limit) {
    // This is checked first: the lone point's band has no width and would be dropped, which would
    // read "none".
    if (oneFrequencyUnder(points, limit)) return "SWR<=" + swrLimitText(limit) + ": one frequency gives no band\n";
    return swrBandLines(bandsWithWidth(points, limit), limit);
}

std::string swrBandRow(const std::vector<SweepPoint>& points, double limit, std::size_t room) {
    std::string row = swrBandText(points, limit);
    // Each line end becomes two spaces, and the trailing ones are trimmed off below.
    for (std::size_t newline; (newline = row.find('\n')) != std::string::npos;) row.replace(newline, 1, "  ");
    while (!row.empty() && row.back() == ' ') row.pop_back();
    if (row.size() <= room) return row;
    const std::vector<SwrBand> bands = bandsWithWidth(points, limit);
    const std::string head = "SWR<=" + swrLimitText(limit) + ": ";
    // The fallbacks run from longest to shortest. Each one's text is kept, so the cut at the end
    // works on the shortest form tried; with no band the full text is cut.
    if (bands.size() >= 2) {
        std::string ranges = head + std::to_string(bands.size()) + " bands: ";
        for (std::size_t i = 0; i < bands.size(); ++i) ranges += (i > 0 ? ", " : "") + rangeText(bands[i]);
        ranges += " MHz";
        if (ranges.size() <= room) return ranges;
        const SwrBand& widest = *std::max_element(bands.begin(), bands.end(), [](const SwrBand& a, const SwrBand& b) {
            return a.high - a.low < b.high - b.low;
        });
        char width[48];
        std::snprintf(width, sizeof width, " MHz (%.1f kHz)", (widest.high - widest.low) * 1000);
        const std::string summary =
            head + std::to_string(bands.size()) + " bands, widest " + rangeText(widest) + width;
        if (summary.size() <= room) return summary;
        row = summary;
    } else if (bands.size() == 1) {
        // The band's edge note in a few words, before any is cut.
        const SwrBand& band = bands.front();
        char width[48];
        std::snprintf(width, sizeof width, " MHz (%.1f kHz)", (band.high - band.low) * 1000);
        const std::string shortened = head + rangeText(band) + width + shortEdgeNote(band);
        if (shortened.size() <= room) return shortened;
        row = shortened;
    }
    return cutAtWord(row, room);
}

std::string returnLossText(double returnLoss) {
    std::string text;
    appendReturnLoss(text, returnLoss);
    return text;
}

double gammaDegrees(std::complex<double> gamma) { return std::arg(gamma) * 180 / M_PI; }

// Z0 is written with ten significant digits, both in the comment and in the option line. Data
// lines follow increasingPoints, with G's real and imaginary parts to nine decimals.
std::string touchstoneText(const std::vector<SweepPoint>& points, const std::string& fileName,
                           const std::string& source, double referenceOhms) {
    char z0[40];
    std::snprintf(z0, sizeof z0, "%.10g", referenceOhms);
    // Each comment one line: a name holding a line end cannot forge a data line.
    std::string text = "! One-port S parameters of " + printableName(fileName) + "\n! " + printableName(source) +
                       "\n! Z0 = " + z0 +
                       " ohms\n# MHZ S RI R " + z0 + "\n";
    for (int i : increasingPoints(points)) {
        const SweepPoint& p = points[std::size_t(i)];
        text += csvCell(p.frequencyText) + " " + decimalText(p.gamma.real(), 9) + " " +
                decimalText(p.gamma.imag(), 9) + "\n";
    }
    return text;
}

// The first block with any pattern decides the kind; without one the power gain is returned.
GainKind sweepGainKind(const NecIndex& index) {
    for (const FrequencyBlock& block : index.blocks)
        if (!block.patterns.empty()) return block.patterns.front().gainKind;
    return GainKind::Power;
}

namespace {

std::string sweepCsvHeader(GainKind kind) {
    return std::string("frequency_mhz,r_ohm,x_ohm,swr,") + gainLabels(kind).csvColumn +
           ",return_loss_db,gamma_mag,gamma_deg";
}

// A point's cells, without the line's end.
void appendPointCells(std::string& text, const SweepPoint& p) {
    text += csvCell(p.frequencyText);
    text += ',';
    if (p.hasImpedance) {
        text += csvCell(p.resistanceText);
        text += ',';
        text += csvCell(p.reactanceText);
        text += ',';
        appendDecimal(text, p.swr, 3);
    } else {
        text += ",,";
    }
    text += ',';
    if (p.hasGain) appendDecimal(text, p.peakGain, 2);
    text += ',';
    if (p.hasImpedance) {
        appendReturnLoss(text, p.returnLoss);
        text += ',';
        appendDecimal(text, std::abs(p.gamma), 4);
        text += ',';
        appendDecimal(text, gammaDegrees(p.gamma), 2);
    } else {
        text += ",,";
    }
}

}  // namespace

// Lines follow the points' own order, not frequency order.
std::string sweepCsv(const std::vector<SweepPoint>& points, GainKind kind) {
    std::string text = sweepCsvHeader(kind) + "\n";
    for (const SweepPoint& p : points) {
        appendPointCells(text, p);
        text += '\n';
    }
    return text;
}

std::string sweepCsv(const std::vector<SweepPoint>& points, const std::vector<BlockFigures>& figures,
                     GainKind kind) {
    // Only figures with a CSV column are written, in the order sweepFigures gives them.
    std::vector<const Figure*> columns = sweepFigures();
    std::erase_if(columns, [](const Figure* figure) { return figure->csvColumn == nullptr; });
    std::string text = sweepCsvHeader(kind);
    // About 120 characters per line are reserved, which avoids growing the string again and again
    // on long sweeps.
    text.reserve(120 * (points.size() + 1));
    for (const Figure* figure : columns) (text += ',') += figure->csvColumn;
    text += '\n';
    const BlockFigures none;
    for (std::size_t i = 0; i < points.size(); ++i) {
        appendPointCells(text, points[i]);
        // Figures are matched to points by index; a point past the end of `figures` uses an empty
        // set and gets empty cells.
        const BlockFigures& block = i < figures.size() ? figures[i] : none;
        for (const Figure* figure : columns) {
            text += ',';
            if (const std::optional<double> value = figure->value(block)) appendDecimal(text, *value, 2);
        }
        text += '\n';
    }
    return text;
}

}  // namespace kelvane
