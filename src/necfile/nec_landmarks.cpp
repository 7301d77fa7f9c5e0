#include "necfile/nec_landmarks.h"

#include "necfile/blank_runs.h"

namespace kelvane {

namespace {

// The first word after the first of `marks` ("=" or ":"), blanks skipped.
std::string_view wordAfter(std::string_view text, std::string_view marks) {
    const std::size_t mark = text.find_first_of(marks);
    if (mark == std::string_view::npos) return {};
    text = afterBlanks(text.substr(mark + 1));
    return text.substr(0, text.find(' '));
}

}  // namespace

std::string_view frequencyNumber(std::string_view text) { return wordAfter(text, "=:"); }

std::string_view bannerEngine(std::string_view line) {
    constexpr std::string_view kBanner = "ELECTROMAGNETICS CODE";
    if (const std::size_t banner = line.find(kBanner); banner != std::string_view::npos) {
        const std::string_view rest = line.substr(banner + kBanner.size());
        const std::size_t open = rest.find('('), close = rest.find(')');
        if (open != std::string_view::npos && close != std::string_view::npos && open < close) {
            const std::string_view name = rest.substr(open + 1, close - open - 1);
            const std::size_t from = name.find_first_not_of(' '), to = name.find_last_not_of(' ');
            if (from != std::string_view::npos) return name.substr(from, to - from + 1);
        }
    }
    if (line.find("MININEC") != std::string_view::npos) return "MININEC";
    return {};
}

bool readsEngineLayout(std::string_view engine) {
    return engine == "nec2c" || engine == "nec2++" || startsWith(engine, "NEC-2") || startsWith(engine, "NEC2");
}

bool namesGround(std::string_view line) {
    const std::string_view text = afterBlanks(line);
    return startsWith(text, "PERFECT GROUND") || startsWith(text, "FINITE GROUND");
}

bool namesPerfectGround(std::string_view line) { return startsWith(afterBlanks(line), "PERFECT GROUND"); }

bool namesExtendedKernel(std::string_view line) {
    return startsWith(afterBlanks(line), "THE EXTENDED THIN WIRE KERNEL");
}

bool isPowerBudgetHeading(std::string_view line) {
    const std::string_view text = afterBlanks(line);
    return (startsWith(text, "---") || startsWith(text, "- -")) && text.find("POWER BUDGET") != std::string_view::npos;
}

BudgetLine powerBudgetLine(std::string_view line) {
    const std::string_view text = afterBlanks(line);
    for (const std::string_view name :
         {"INPUT POWER", "RADIATED POWER", "STRUCTURE LOSS", "NETWORK LOSS", "EFFICIENCY"}) {
        if (!startsWith(text, name)) continue;
        const std::string_view rest = afterBlanks(text.substr(name.size()));
        if (!startsWith(rest, "=")) return {};
        return {name, wordAfter(rest, "=")};
    }
    return {};
}

std::string_view averagePowerGain(std::string_view line) {
    const std::string_view text = afterBlanks(line);
    constexpr std::string_view kName = "AVERAGE POWER GAIN";
    if (!startsWith(text, kName)) return {};
    const std::string_view rest = afterBlanks(text.substr(kName.size()));
    if (!startsWith(rest, "=") && !startsWith(rest, ":")) return {};
    return wordAfter(rest, "=:");
}

std::string_view averagingSolidAngle(std::string_view line) {
    constexpr std::string_view kName = "SOLID ANGLE USED IN AVERAGING";
    const std::size_t at = line.find(kName);
    if (averagePowerGain(line).empty() || at == std::string_view::npos) return {};
    std::string_view rest = afterBlanks(line.substr(at + kName.size()));
    if (!startsWith(rest, "=") && !startsWith(rest, ":")) return {};
    rest = afterBlanks(rest.substr(1));
    if (!startsWith(rest, "(")) return {};
    rest = afterBlanks(rest.substr(1));
    const std::size_t close = rest.find(')');
    if (close == std::string_view::npos || rest.substr(close + 1, 3) != "*PI") return {};
    const std::string_view number = rest.substr(0, close);
    return number.substr(0, number.find_last_not_of(' ') + 1);
}

std::optional<GainKind> namedGainKind(std::string_view line) {
    // Most lines name no gain at all: one search passes them over.
    if (line.find("GAIN") != std::string_view::npos) {
        if (line.find("POWER GAINS") != std::string_view::npos) return GainKind::Power;
        if (line.find("DIRECTIVE GAINS") != std::string_view::npos) return GainKind::Directive;
        if (line.find("NORMALIZED GAIN") != std::string_view::npos) return GainKind::Normalised;
    }
    if (line.find("RECEIVING PATTERN") != std::string_view::npos) return GainKind::Receiving;
    return std::nullopt;
}

}  // namespace kelvane
