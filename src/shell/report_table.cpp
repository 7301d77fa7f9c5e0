#include "shell/report_table.h"

#include <algorithm>

#include "console/printable_name.h"
#include "console/program_stop.h"
#include "console/standard_output.h"
#include "necfile/reference_results.h"
#include "necfile/sweep_figures.h"
#include "records/gain_kind.h"
#include "records/no_feed.h"
#include "modelcheck/model_check.h"
#include "shell/check_report.h"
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

// One file: its figures as they always were. Several: a block per file, each
// opened by "file: NAME", blank lines between; each other file's result is
// the one the plot compares with the shown one (at its frequency, else the
// same number, else its first).
bool writeFigures(const ReportInput& in) {
    const RunRecords& run = in.run;
    if (in.compared.empty()) return writeStandardOutput(describeFigures(run));
    std::string out = "file: " + printableName(in.fileName) + "\n" + describeFigures(run);
    for (std::size_t i = 0; i < in.compared.size(); ++i) {
        const ReferenceFile& file = run.references.files[i];
        const int number = matchingResult(file.index, run.index, run.shownResult);
        out += "\nfile: " + printableName(in.compared[i]) + "\n";
        if (number == 0) {
            say("--figures: " + printableName(in.compared[i]) + " holds no result");
            return false;
        }
        try {
            const Reference other = referenceOf(file, number, ReferenceKind::File, in.compared[i]);
            out += describeFigures({file.index, number, other.state, other.table, run.view});
        } catch (const ProgramStop& stop) {
            say("--figures: " + printableName(in.compared[i]) + ": " + stop.message());
            return false;
        }
    }
    return writeStandardOutput(out);
}

// One file: plain CSV on standard output, the SWR band beside it on standard
// error. Several: one CSV with one header, a `file` column first naming each
// line's file, and each file's band lines with its name before them. A file
// whose peak is of another kind than the first's (its gain column named
// otherwise) is said on standard error, the header naming the first's.
bool writeSweep(const ReportInput& in) {
    const RunRecords& run = in.run;
    if (in.compared.empty()) {
        const std::vector<SweepPoint> points = sweepPointsOf(run, run.index);
        if (!writeStandardOutput(sweepCsv(points, readSweepFigures(run.index, run.state.fileName), sweepGainKind(run.index)))) return false;
        writeStandardError(swrBandText(points, run.swrLimit));
        return true;
    }
    std::string csv, header, bands, notes;
    const auto add = [&](const std::string& name, const NecIndex& index) {
        const std::vector<SweepPoint> points = sweepPointsOf(run, index);
        const std::string block =
            withFileColumn(sweepCsv(points, readSweepFigures(index, index.file.path), sweepGainKind(index)), name);
        const std::size_t headerEnd = block.find('\n') + 1;
        if (header.empty()) {
            header = block.substr(0, headerEnd);
        } else if (block.compare(0, headerEnd, header) != 0) {
            notes += "--sweep: " + printableName(name) + ": its peak column is " +
                     gainLabels(sweepGainKind(index)).csvColumn + "\n";
        }
        csv += block.substr(headerEnd);
        bands += withFilePrefix(swrBandText(points, run.swrLimit), name);
    };
    add(in.fileName, run.index);
    for (std::size_t i = 0; i < in.compared.size(); ++i) add(in.compared[i], run.references.files[i].index);
    if (!writeStandardOutput(header + csv)) return false;
    writeStandardError(notes + bands);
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

// Exits 0 whatever the model holds: the findings are advice, not a fault
// of the run (a file that cannot be read stops start-up before this).
bool writeCheck(const ReportInput& in) { return writeStandardOutput(checkReportText(checkModel(in.run.index))); }

}  // namespace

const std::vector<Report>& reports() {
    static const std::vector<Report> table = {
        {.option = "--info",
         .help = {"read the file, print what was read, and exit"},
         .needs = ReportNeeds::ShownResult,
         .write = writeInfo},
        {.option = "--figures",
         .help = {"print the result's figures (see below) as name: value",
                  "lines, and exit; with several files, a block for each file,",
                  "opened by a line file: NAME"},
         .needs = ReportNeeds::ShownResult,
         .write = writeFigures},
        {.option = "--sweep",
         .help = {"print each frequency's R, X, SWR, peak gain, return loss",
                  "and reflection coefficient as CSV, then the first table's",
                  "front-to-back, elevation, azimuth beamwidth and the",
                  "efficiency, and exit; the SWR bandwidth goes to standard",
                  "error; with several files, one CSV with a file column first"},
         .needs = ReportNeeds::IndexWithFigures,
         .write = writeSweep},
        {.option = "--touchstone",
         .help = {"print the sweep's one-port S11 as a Touchstone file, and",
                  "exit (one file only)"},
         .needs = ReportNeeds::Index,
         .write = writeTouchstone,
         .oneFileOnly = "a Touchstone file holds one sweep"},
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
        {.option = "--near-csv",
         .help = {"print every near-field table (NE, NH cards) of the result's",
                  "frequency as CSV, every digit the file gives, with each",
                  "point's total magnitude, and exit"},
         .needs = ReportNeeds::Index,
         .read = nearCsv,
         .lacks = "has no near-field table (its frequency ran no NE or NH card)"},
        {.option = "--check",
         .help = {"check the model against the NEC-2 user's guide's modelling",
                  "bounds at the file's highest frequency: one line per",
                  "finding (error:, warning:, note:), then their count, and",
                  "exit 0 (one file only)"},
         .needs = ReportNeeds::Index,
         .write = writeCheck,
         .oneFileOnly = "the check is of one model"},
    };
    return table;
}

std::string whyTooManyFiles(const AskedReports& asked, std::size_t files) {
    if (files < 2) return "";
    for (const Report* report : asked)
        if (!report->oneFileOnly.empty())
            return std::string(report->option) + " takes one file, not " + std::to_string(files) + ": " +
                   std::string(report->oneFileOnly);
    return "";
}

bool indexAlone(const AskedReports& asked) {
    if (asked.empty()) return false;
    for (const Report* report : asked)
        if (report->needs == ReportNeeds::ShownResult) return false;
    return true;
}

bool figuresWithIndex(const AskedReports& asked) {
    return std::any_of(asked.begin(), asked.end(),
                       [](const Report* report) { return report->needs == ReportNeeds::IndexWithFigures; });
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
