#include "shell/report_table.h"

#include <algorithm>
#include <iostream>

#include "console/standard_output.h"
#include "necfile/sweep_figures.h"
#include "records/no_feed.h"
#include "shell/csv_exports.h"
#include "shell/figures_report.h"
#include "shell/standard_error.h"
#include "shell/state_report.h"
#include "sweepchart/compared_sweeps.h"
#include "sweepchart/sweep_points.h"

namespace kelvane {

namespace {

std::vector<SweepPoint> sweepPointsOf(const RunRecords& run, const NecIndex& index) {
    return sweepPoints(index, run.referenceImpedance, run.sweepSource);
}

bool writeInfo(const ReportInput& in) { return writeStandardOutput(describeState(in.run.state)); }

bool writeFigures(const ReportInput& in) { return writeStandardOutput(describeFigures(in.run)); }

// One file: plain CSV on standard output, the SWR band beside it on standard
// error. Several: one block per file, blank lines between, each line naming
// its file.
bool writeSweep(const ReportInput& in) {
    const RunRecords& run = in.run;
    if (in.compared.empty()) {
        const std::vector<SweepPoint> points = sweepPointsOf(run, run.index);
        if (!writeStandardOutput(sweepCsv(points, readSweepFigures(run.index, run.state.fileName), sweepGainKind(run.index)))) return false;
        std::cerr << swrBandText(points, run.swrLimit);
        return true;
    }
    std::string blocks, bands;
    const auto add = [&](const std::string& name, const NecIndex& index) {
        const std::vector<SweepPoint> points = sweepPointsOf(run, index);
        blocks += (blocks.empty() ? "" : "\n") +
                  withFileColumn(sweepCsv(points, readSweepFigures(index, index.file.path), sweepGainKind(index)), name);
        bands += withFilePrefix(swrBandText(points, run.swrLimit), name);
    };
    add(in.fileName, run.index);
    for (std::size_t i = 0; i < in.compared.size(); ++i) add(in.compared[i], run.references.files[i].index);
    if (!writeStandardOutput(blocks)) return false;
    std::cerr << bands;
    return true;
}

bool writeTouchstone(const ReportInput& in) {
    const RunRecords& run = in.run;
    const std::vector<SweepPoint> points = sweepPointsOf(run, run.index);
    const std::string source = sourceName(run.index, run.sweepSource);
    if (const std::string noFeed = noFeedText(run.index); !noFeed.empty()) {
        say("--touchstone: " + in.fileName + ": " + noFeed);
        return false;
    }
    const std::size_t written = increasingPoints(points).size();
    if (written == 0) {
        say("--touchstone: " + in.fileName + " holds no impedance of " + source);
        return false;
    }
    // A Touchstone file has one line a frequency: the further executions at
    // a frequency (a changed load, another port) are said to be left out.
    const auto fed = std::count_if(points.begin(), points.end(), [](const SweepPoint& p) { return p.hasImpedance; });
    if (const std::size_t left = static_cast<std::size_t>(fed) - written; left > 0)
        say("--touchstone: " + in.fileName + ": " + std::to_string(left) +
            (left == 1 ? " execution" : " executions") +
            " at a frequency already written left out (one line a frequency; --sweep lists every one)");
    return writeStandardOutput(touchstoneText(points, in.fileName, source, run.referenceImpedance));
}

}  // namespace

const std::vector<Report>& reports() {
    static const std::vector<Report> table = {
        {.option = "--info",
         .help = {"read the file, print what was read, and exit"},
         .needs = ReportNeeds::ShownResult,
         .write = writeInfo},
        {.option = "--figures",
         .help = {"print the result's figures (see below) as name: value", "lines, and exit"},
         .needs = ReportNeeds::ShownResult,
         .write = writeFigures},
        {.option = "--sweep",
         .help = {"print each frequency's R, X, SWR, peak gain, return loss",
                  "and reflection coefficient as CSV, then the first table's",
                  "front-to-back, elevation, azimuth beamwidth and the",
                  "efficiency, and exit; the SWR bandwidth goes to standard", "error"},
         .needs = ReportNeeds::Index,  // each block's first table is read again for its figures
         .write = writeSweep},
        {.option = "--touchstone",
         .help = {"print the sweep's one-port S11 as a Touchstone file, and", "exit"},
         .needs = ReportNeeds::Index,
         .write = writeTouchstone},
        {.option = "--currents-csv",
         .help = {"print the current of each segment of the result (--result,",
                  "else the first) as CSV, every digit the file gives, and", "exit"},
         .needs = ReportNeeds::Index,  // the rows are read again from the file
         .read = currentsCsv,
         .lacks = "has no currents table"},
        {.option = "--pattern-csv",
         .help = {"print the result's pattern table as CSV, every digit the", "file gives, and exit"},
         .needs = ReportNeeds::Index,
         .read = patternCsv,
         .lacks = "has no pattern table"},
    };
    return table;
}

bool indexAlone(const AskedReports& asked) {
    if (asked.empty()) return false;
    for (const Report* report : asked)
        if (report->needs == ReportNeeds::ShownResult) return false;
    return true;
}

ReportTables readReportTables(const AskedReports& asked, const RunRecords& run) {
    ReportTables tables;
    for (const Report* report : asked) {
        tables.texts.push_back(report->read ? report->read(run) : std::nullopt);
        if (report->read && !tables.texts.back() && tables.lacking.empty())
            tables.lacking = std::string(report->option) + ": result " + std::to_string(run.shownResult) + " " +
                             std::string(report->lacks);
    }
    return tables;
}

int writeReports(const AskedReports& asked, const ReportInput& input, const ReportTables& tables) {
    for (std::size_t i = 0; i < asked.size(); ++i) {
        const Report& report = *asked[i];
        if (!report.read) {
            if (!report.write(input)) return 1;
            continue;
        }
        if (!tables.lacking.empty()) {
            say(tables.lacking);
            return 1;
        }
        if (!writeStandardOutput(*tables.texts[i])) return 1;
    }
    return 0;
}

}  // namespace kelvane
