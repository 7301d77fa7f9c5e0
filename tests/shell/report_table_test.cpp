// The table of reports: what each asks start-up to read, and what the run
// says when the shown result lacks a table asked for.
#include <gtest/gtest.h>

#include <filesystem>

#include "necfile/nec_index_reader.h"
#include "shell/report_table.h"

namespace kelvane::testing {
namespace {

const Report& reportNamed(std::string_view option) {
    for (const Report& report : reports())
        if (report.option == option) return report;
    throw std::invalid_argument("no report " + std::string(option));
}

AskedReports asked(const std::vector<std::string_view>& options) {
    AskedReports reportsAsked;
    for (std::string_view option : options) reportsAsked.push_back(&reportNamed(option));
    return reportsAsked;
}

TEST(ReportTable, StartUpReadsTheIndexAloneOnlyWhenNoReportAskedNeedsAShownResult) {
    struct Case {
        std::vector<std::string_view> options;
        bool indexAlone;
    };
    for (const Case& c : {
             Case{{}, false},  // the screens need a shown result
             Case{{"--info"}, false},
             Case{{"--figures"}, false},
             Case{{"--sweep"}, true},
             Case{{"--touchstone"}, true},
             Case{{"--currents-csv"}, true},
             Case{{"--pattern-csv"}, true},
             Case{{"--sweep", "--touchstone", "--currents-csv", "--pattern-csv"}, true},
             Case{{"--info", "--sweep"}, false},
             Case{{"--sweep", "--figures"}, false},
         }) {
        SCOPED_TRACE(::testing::PrintToString(c.options));
        EXPECT_EQ(indexAlone(asked(c.options)), c.indexAlone);
    }
}

TEST(ReportTable, EachRowHasItsOptionHelpAndOneWayOfWriting) {
    std::vector<std::string_view> options;
    for (const Report& report : reports()) {
        SCOPED_TRACE(report.option);
        EXPECT_EQ(report.option.rfind("--", 0), 0u);
        EXPECT_FALSE(report.help.empty());
        EXPECT_NE(report.write == nullptr, report.read == nullptr);
        EXPECT_EQ(report.read != nullptr, !report.lacks.empty());
        EXPECT_EQ(std::count(options.begin(), options.end(), report.option), 0);
        options.push_back(report.option);
    }
}

// A file with a pattern and no currents: the first table asked that the
// result lacks is said, and no table read is written then.
TEST(ReportTable, ATableTheResultLacksIsSaidAndNothingReadIsWritten) {
    RunRecords run;
    run.state.fileName = (std::filesystem::path(KELVANE_FIXTURES) / "nec2c_no_currents.out").string();
    run.index = readNecIndex(run.state.fileName, run.state, "vp", kMostIndexBytes, kNoResultShown);
    run.shownResult = 1;

    const AskedReports both = asked({"--currents-csv", "--pattern-csv"});
    const ReportTables tables = readReportTables(both, run);
    ASSERT_EQ(tables.texts.size(), 2u);
    EXPECT_FALSE(tables.texts[0]);
    ASSERT_TRUE(tables.texts[1]);
    EXPECT_EQ(tables.texts[1]->rfind("theta_deg,", 0), 0u);
    EXPECT_EQ(tables.lacking, "--currents-csv: result 1 has no currents table");

    // The pattern alone is not lacking.
    EXPECT_EQ(readReportTables(asked({"--pattern-csv"}), run).lacking, "");

    const std::string name = "no_currents.out";
    const std::vector<std::string> none;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = writeReports(both, {run, name, none}, tables);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "kelvane: --currents-csv: result 1 has no currents table\n");
}

}  // namespace
}  // namespace kelvane::testing
