#pragma once
// What a pattern table's gain columns hold, and what every place that
// shows a table's gain calls it: one row of labels a kind, so the plot,
// the figures, the sweep's CSV and its chart say the same.
#include <array>
#include <cstddef>

namespace kelvane {

// The power gain (dBi, the usual table), the directive gain (an RP card
// asking for it: the power radiated, not the power put in, is the
// reference), gains normalised to a maximum (dB, no gain at all), or, for a
// run excited by a plane wave or a current element, a bistatic scattering
// cross-section in dB (sigma / lambda^2), or a receiving pattern (a PT 2
// card: one segment's current for each incidence angle, normalised to its
// largest, in dB), never a gain in dBi.
enum class GainKind { Power, Directive, Normalised, Scattering, Receiving };

struct GainLabels {
    // `--figures`' "gainKind:" line; none for the power gain, whose report
    // is as it always was.
    const char* figuresWord = nullptr;
    // The plot's (and the wire view's) peak line: its name before the
    // number and its unit after it ("NORM. GAIN= 7.1 dBi").
    const char* plotName = nullptr;
    const char* plotUnit = nullptr;
    // The sweep's peak: its CSV column, the chart's lower panel's title
    // (before the unit) and the unit, and the cursor's label.
    const char* csvColumn = nullptr;
    const char* chartTitle = nullptr;
    const char* chartUnit = nullptr;
    const char* cursorLabel = nullptr;
};

inline constexpr std::array<GainLabels, 5> kGainLabels = {{
    {nullptr, "NORM. GAIN= ", " dBi", "peak_gain_dbi", "PEAK GAIN", "DBI", "GAIN= "},
    {"directive", "NORM. GAIN= ", " dBi DIRECTIVE", "peak_directive_gain_dbi", "PEAK DIRECTIVE GAIN", "DBI",
     "DIR. GAIN= "},
    {"normalised", "NORM. GAIN= ", " dB NORMALISED", "peak_normalised_gain_db", "PEAK NORMALISED GAIN", "DB",
     "NORM. GAIN= "},
    {"scattering", "NORM. SIGMA= ", " dB SIGMA/LAMBDA^2", "peak_sigma_db", "PEAK SIGMA/LAMBDA^2", "DB",
     "SIGMA= "},
    {"receiving", "RX PATTERN= ", " dB NORMALISED", "peak_receiving_db", "PEAK RX PATTERN", "DB", "RX= "},
}};

constexpr const GainLabels& gainLabels(GainKind kind) { return kGainLabels[static_cast<std::size_t>(kind)]; }

}  // namespace kelvane
