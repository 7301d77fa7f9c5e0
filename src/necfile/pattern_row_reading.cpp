#include "necfile/pattern_row_reading.h"

#include <cfloat>

#include "console/program_stop.h"
#include "console/rounding.h"
#include "necfile/fixed_columns.h"
#include "necfile/masked_row_split.h"
#include "necfile/number_field.h"

namespace kelvane {

namespace {

// A field's number, or NaN where it holds none ("nan", "-nan", blanks): a
// value that is absent, never drawn and never a peak.
double valueOf(std::string_view text, double read) {
    if (read == 0 && text.find_first_of("0123456789") == std::string_view::npos) return NAN;
    return read;
}

double nec2cField(const PatternRowFields& fields, std::size_t index) {
    return valueOf(fields[index], fittedField(fields[index], kClassicPatternFields[index].width()));
}

double classicField(std::string_view line, int first, int last) {
    const std::string_view field = columnView(line, first, last);
    return valueOf(field, numberField(field));
}

// The classic columns the rows are read from: the angles and the three gains.
constexpr ClassicField kReadClassicFields[] = {{1, 9}, {10, 17}, {18, 28}, {29, 36}, {37, 44}};

// A gain that only the other fields' peak gains take part in: a field that
// holds no usable number takes no part, and never stops the program.
template <typename Read>
double optionalValue(Read read) {
    try {
        const double value = read();
        return std::fabs(value) <= double(FLT_MAX) ? value : NAN;
    } catch (const ProgramStop&) {
        return NAN;
    }
}

// The E(phi) gain of a row whose gains are major/minor-axis ones: the total
// gain less the share of E(phi) in the field's power.
double phiGainFromShare(double totalGain, double eTheta, double ePhi) {
    const double power = eTheta * eTheta + ePhi * ePhi;
    if (!(power > 0) || !(ePhi > 0)) return NAN;
    return totalGain + 10 * std::log10(ePhi * ePhi / power);
}

void raiseTo(float& peak, double gain) {
    if (std::fabs(gain) <= double(FLT_MAX) && static_cast<float>(gain) > peak) peak = static_cast<float>(gain);
}

}  // namespace

bool endsPattern(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos || line.compare(first, 15, "***** DATA CARD") == 0;
}

bool isClassicPatternRow(std::string_view line) {
    for (const ClassicField& column : kReadClassicFields) {
        const std::string_view field = columnView(line, column.first, column.last);
        const std::size_t first = field.find_first_not_of(' ');
        if (first == std::string_view::npos) continue;  // an absent value
        if (first == 0) return false;
        const std::size_t end = field.find(' ', first);
        if (end != std::string_view::npos && field.find_first_not_of(' ', end) != std::string_view::npos) return false;
    }
    return true;
}

bool hasPatternAngle(std::string_view word) {
    // The angles' classic columns are nine and eight wide: a longer word is
    // fitted into them, as the rows are read.
    return !std::isnan(valueOf(word, fittedField(word, kClassicPatternFields[kPhi].width())));
}

double fittedField(std::string_view word, int width) {
    if (static_cast<int>(word.size()) <= width) return numberField(word);
    return numberField(fittedNumber(word, width));
}

unsigned TotalGainOnly::width() { return static_cast<unsigned>(kClassicPatternFields[kTotalGain].width()); }

std::size_t TotalGainOnly::scanRows(std::string_view rest, TwoDecimalColumn& column) {
    std::size_t taken = 0;
    for (;;) {
        taken += scanTemplateTotals(rest.data() + taken, rest.size() - taken, rowTemplate_, column);
        // The next row on its own, where it stands whole.
        const std::string_view left = rest.substr(taken);
        const std::size_t length = left.substr(0, kMaskedRow).find('\n');
        if (length == std::string_view::npos ||
            scanTwoDecimalColumn(left.data(), length + 1, kTotalGain, width(), column) == 0)
            return taken;
        if (rowsScannedAlone_++ % kRowsPerTemplate == 0) rowTemplate_ = rowTemplate(left.substr(0, length));
        taken += length + 1;
    }
}

double TotalGainOnly::nec2cRow(const PatternRowFields& fields) {
    // The row from its first word: the gain stands nine characters into it or more.
    const std::string_view word = fields[kTotalGain];
    const std::string_view row(fields[0].data(), static_cast<std::size_t>(word.data() + word.size() - fields[0].data()));
    if (word.size() <= width() && ordered(row, word)) return NAN;
    if (std::isnan(nec2cField(fields, kTheta)) || std::isnan(nec2cField(fields, kPhi))) return NAN;
    return optionalValue([&] { return nec2cField(fields, kTotalGain); });
}

double TotalGainOnly::classicRow(std::string_view line) {
    const std::string_view field = columnView(line, 37, 44);
    if (ordered(line, field)) return NAN;
    if (std::isnan(classicField(line, 1, 9)) || std::isnan(classicField(line, 10, 17))) return NAN;
    return optionalValue([&] { return classicField(line, 37, 44); });
}

void TotalGainOnly::addTo(StoredPattern& pattern) const {
    if (!any_) return;
    const double largest = twoDecimalValue(most_);
    if (!pattern.hasTotalGain || largest > pattern.peakTotalGain) {
        pattern.peakTotalGain = largest;
        pattern.hasTotalGain = true;
    }
}

bool TotalGainOnly::ordered(std::string_view line, std::string_view field) {
    std::int64_t order = 0;
    if (!twoDecimalOrder(line, field, order)) return false;
    keep(order);
    return true;
}

void TotalGainOnly::keep(std::int64_t order) {
    if (!any_ || order > most_) most_ = order;
    any_ = true;
}

double WholeRows::nec2cRow(const PatternRowFields& fields) {
    const auto field = [&](std::size_t index) { return [&fields, index] { return nec2cField(fields, index); }; };
    return addRow(nec2cField(fields, kTheta), nec2cField(fields, kPhi), nec2cField(fields, kVerticalGain),
                  logTrace_ ? 0.0 : nec2cField(fields, kThetaField), nec2cField(fields, kPhiField),
                  otherGains(field(kHorizontalGain), field(kTotalGain), field(kThetaField), field(kPhiField)));
}

double WholeRows::classicRow(std::string_view line) {
    const double vertical = logTrace_ ? 0.0 : classicField(line, 75, 89);
    const double horizontal = classicField(line, 100, 113);
    const double gain = classicField(line, 18, 28);
    const auto field = [line](int first, int last) { return [line, first, last] { return classicField(line, first, last); }; };
    return addRow(classicField(line, 1, 9), classicField(line, 10, 17), gain, vertical, horizontal,
                  otherGains(field(29, 36), field(37, 44), field(75, 89), field(100, 113)));
}

template <typename Read>
double WholeRows::otherGains(Read horizontalGain, Read totalGain, Read eTheta, Read ePhi) {
    const double total = optionalValue(totalGain);
    const double phiGain = axisGains_ ? phiGainFromShare(total, optionalValue(eTheta), optionalValue(ePhi))
                                      : optionalValue(horizontalGain);
    raiseTo(out_.peakGainPhi, phiGain);
    raiseTo(out_.peakGainTotal, total);
    return total;
}

double WholeRows::addRow(double angle, double secondAngle, double gain, double vertical, double horizontal,
                         double total) {
    if (std::isnan(angle) || std::isnan(secondAngle)) {
        ++out_.passedOver;  // a row with no place to draw it
        return NAN;
    }
    onRow_();
    PatternRow row;
    // Stored as the plot's reader has always stored them.
    row.vertical = toStored(vertical);
    row.horizontal = toStored(horizontal);
    const float storedGain = toStored(gain);
    if (storedGain > out_.peakGain) out_.peakGain = storedGain;
    row.angle = toStored(angle);
    row.secondAngle = toStored(secondAngle);
    out_.rows.push_back(row);
    return total;
}

}  // namespace kelvane
