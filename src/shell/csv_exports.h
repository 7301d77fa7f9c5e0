#pragma once
// The CSV exports of a result's tables: its currents along the wires
// (--currents-csv) and its pattern table (--pattern-csv), every number as
// the file writes it.
#include <optional>
#include <string>

#include "records/run_records.h"

namespace kelvane {

inline constexpr const char* kCurrentsCsvHeader =
    "tag,segment,x_m,y_m,z_m,length_m,real_a,imag_a,magnitude_a,phase_deg\n";
// The pattern's header; a table of major and minor axes names its gains
// major_dbi and minor_dbi instead of vert_dbi and hor_dbi.
inline constexpr const char* kPatternCsvHeader =
    "theta_deg,phi_deg,vert_dbi,hor_dbi,total_dbi,axial_ratio,tilt_deg,sense,e_theta_v,e_theta_deg,e_phi_v,e_phi_deg\n";

// The shown result's currents, one line per segment in file order; nothing
// when its frequency block has no currents table. Stops as reading the file
// does.
std::optional<std::string> currentsCsv(const RunRecords& run);

// The shown result's pattern table, one line per row in file order; nothing
// for a result without one. Stops as reading the file does.
std::optional<std::string> patternCsv(const RunRecords& run);

}  // namespace kelvane
