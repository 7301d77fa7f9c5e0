// The figure columns of `--sweep` are each frequency's figures as
// `--figures --result=k` gives them for the block's table (the total field,
// which the sweep always shows), printed the same way: on nec2c's layout,
// the classic one and nec2++'s, row by row over whole sweeps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "program_runner.h"

namespace kelvane::testing {
namespace {

// The `name: value` lines of `--figures`.
std::map<std::string, std::string> figuresOf(const ScratchDirectory& dir, const std::string& file, int result) {
    const ProgramRun r = dir.run({"--figures", "--result=" + std::to_string(result), file});
    EXPECT_EQ(r.status, 0) << r.err;
    std::map<std::string, std::string> figures;
    for (const std::string& line : lines(r.out)) {
        const std::size_t colon = line.find(": ");
        if (colon != std::string::npos) figures[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return figures;
}

// What a CSV cell holds for a figure `--figures` prints: "n/a" is an empty cell.
std::string asCell(const std::string& figure) { return figure == "n/a" ? "" : figure; }

TEST(SweepFigureColumns, EachRowHoldsItsResultsFigures) {
    ScratchDirectory dir;
    dir.writeDefaultConfig();
    struct Column {
        const char* csv;
        const char* figure;
    };
    const Column columns[] = {{"front_to_back_db", "frontToBack"},
                              {"elevation_deg", "elevation"},
                              {"beamwidth_az_deg", "beamwidthAzimuth"},
                              {"efficiency_pct", "efficiency"}};
    // nec2c (with and without a front-to-back), classic, nec2++.
    for (const char* name : {"nec2c_invvee_sweep.out", "nec2c_dipole145_sweep8.out", "compare_yagi2m_sweep.out",
                             "compare_yagi_sweep.out", "nec2c_fig_directive_sweep.out", "invvee_sweep.out",
                             "necpp_invvee_sweep.out"}) {
        SCOPED_TRACE(name);
        dir.copyIn(fixture(name), name);
        const ProgramRun sweep = dir.run({"--sweep", name});
        ASSERT_EQ(sweep.status, 0) << sweep.err;
        const std::vector<std::string> rows = lines(sweep.out);
        ASSERT_GE(rows.size(), 3u);
        const std::vector<std::string> heading = csvFields(rows[0]);
        std::map<std::string, std::size_t> place;
        for (std::size_t c = 0; c < heading.size(); ++c) place[heading[c]] = c;
        for (const Column& column : columns) ASSERT_EQ(place.count(column.csv), 1u) << column.csv;
        int withFrontToBack = 0;
        for (std::size_t k = 1; k < rows.size(); ++k) {
            SCOPED_TRACE("result " + std::to_string(k));
            const std::vector<std::string> cells = csvFields(rows[k]);
            ASSERT_EQ(cells.size(), heading.size()) << rows[k];
            std::map<std::string, std::string> figures = figuresOf(dir, name, static_cast<int>(k));
            ASSERT_EQ(figures["field"], "total");
            // The same frequency: the k-th row is the k-th result's block.
            EXPECT_NEAR(std::strtod(figures["frequency"].c_str(), nullptr),
                        std::strtod(cells[place["frequency_mhz"]].c_str(), nullptr), 1e-9);
            for (const Column& column : columns) {
                ASSERT_EQ(figures.count(column.figure), 1u) << column.figure;
                EXPECT_EQ(cells[place[column.csv]], asCell(figures[column.figure])) << column.csv;
            }
            if (!cells[place["front_to_back_db"]].empty()) ++withFrontToBack;
        }
        // The directive antennas' sweeps have the figure in every row.
        if (std::string(name).find("yagi") != std::string::npos) {
            EXPECT_EQ(withFrontToBack, int(rows.size()) - 1);
        }
    }
}

}  // namespace
}  // namespace kelvane::testing
