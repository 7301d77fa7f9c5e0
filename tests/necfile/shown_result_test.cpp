// Reading the header texts, the peak gain and the pattern table.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "console/program_stop.h"
#include "console/rounding.h"
#include "console/typed_answers.h"
#include "nec_file_builder.h"
#include "necfile/shown_result.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

// Each test writes an output file into a per-test temporary directory, or names a fixture, and
// points AppState at it. It then shows the file's first result through readIndexAndShow, which
// fills the state's header texts, peak gain, row counters and the PatternTable in place. The tests
// check those fields and cells afterwards, or catch the ProgramStop the reader throws and check
// its message, operation, file name and cause. SetUp has to run before any load, and both the
// table and state.tableSize start at 3000 rows.
class PatternReader : public ::testing::Test {
protected:
    void SetUp() override {
        // The random seed and the test's name go into the directory name so that two tests never
        // write the same TEST.OUT; TearDown removes the whole directory.
        directory = fs::temp_directory_path() /
                    ("kelvane-reader-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                     "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(directory);
        // The table and state.tableSize are made to agree at 3000 rows; tests that load more than
        // once rebuild the table so that rows from an earlier load cannot satisfy a later check.
        table = PatternTable(3000);
        state.tableSize = 3000;
    }
    void TearDown() override { fs::remove_all(directory); }

    void load(const std::string& content, const std::string& traceSelect = "vp") {
        const fs::path path = directory / "TEST.OUT";
        // Binary mode writes each line end exactly as built, so "\r\n" and "\r" reach the reader
        // unchanged; the temporary stream is closed at the end of this statement, before the file
        // is read.
        std::ofstream(path, std::ios::binary) << content;
        state.fileName = path.string();
        showFirstResult(traceSelect);
    }
    void loadFixture(const std::string& name) {
        // Fixtures are read where they lie, in the directory KELVANE_FIXTURES names, not copied
        // into the test directory.
        state.fileName = (fs::path(KELVANE_FIXTURES) / name).string();
        showFirstResult("vp");
    }
    // The file's first result shown, as start-up shows it.
    void showFirstResult(const std::string& traceSelect) {
        int shown = 0;
        // state and table are filled in place; the callback returns 1 whatever int it is given.
        readIndexAndShow(state.fileName, state, traceSelect, 1, [](int) { return 1; }, shown, table);
    }

    fs::path directory;
    AppState state;
    PatternTable table;
};

TEST_F(PatternReader, ReadsTheHeaderAndTheTableOfARealFile) {
    loadFixture("invvee_sweep.out");
    // Read off the file: the first frequency block and its impedance line.
    EXPECT_EQ(state.frequencyText, "FREQUENCY= 7.0000E+00 MHZ");
    EXPECT_EQ(state.frequencyText2, "WAVELENGTH= 4.2827E+01 METERS");
    EXPECT_EQ(state.impedanceRe, "4.83720E+01");
    EXPECT_EQ(state.impedanceIm, " 1.75527E+01");
    // The first frequency's table: 92 rows, then an empty line. The two later
    // frequencies, their currents and their tables are not read.
    EXPECT_EQ(state.nextRow, 93);
    EXPECT_EQ(table.at(PatternTable::kAngle, 1), 0.0f);
    EXPECT_EQ(table.at(PatternTable::kAngle, 2), 2.0f);
    EXPECT_EQ(table.at(PatternTable::kVertical, 1), 1.60596f);
    EXPECT_EQ(table.at(PatternTable::kHorizontal, 1), 0.0f);
    EXPECT_EQ(table.at(PatternTable::kAngle, 92), 90.0f);
    EXPECT_EQ(table.at(PatternTable::kSecondAngle, 92), 90.0f);
    // A field this small is still read as its own float, not flushed to zero.
    EXPECT_EQ(table.at(PatternTable::kHorizontal, 92), 1.74006e-16f);
    EXPECT_EQ(table.at(PatternTable::kAngle, 93), 0.0f);
    // The peak is the largest TOTAL gain of the rows read.
    EXPECT_EQ(state.peakGain, 6.73f);
    EXPECT_EQ(state.firstAngle, 0.0f);
}

TEST_F(PatternReader, ReadsANec2cFileInItsOwnWordsAndUnits) {
    loadFixture("nec2c_invvee_sweep.out");
    // Read off the file: the texts stand where a classic file has its own.
    EXPECT_EQ(state.frequencyText, "FREQUENCY : 7.0000E+00 MHz");
    EXPECT_EQ(state.frequencyText2, "WAVELENGTH: 4.2829E+01 Mtr");
    // nec2c's impedance texts are cut at fixed columns that take in the blank after each number,
    // so it stays in the text.
    EXPECT_EQ(state.impedanceRe, "4.8367E+01 ");
    EXPECT_EQ(state.impedanceIm, " 1.7515E+01 ");
    EXPECT_EQ(table.at(PatternTable::kAngle, 2), 2.0f);
    EXPECT_EQ(table.at(PatternTable::kVertical, 1), 1.6064f);
    EXPECT_EQ(table.at(PatternTable::kHorizontal, 1), 0.0f);
    EXPECT_EQ(table.at(PatternTable::kSecondAngle, 47), 90.0f);
    EXPECT_EQ(table.at(PatternTable::kHorizontal, 47), 1.6064f);
}

TEST_F(PatternReader, ReadsHandMadeFieldsIntoTheirColumns) {
    NecFileParts parts;
    parts.patternLines = {patternLine(0, 90, -3.5, 0.25, 1.5), patternLine(5, 90, 2.25, 0.5, 0.125)};
    load(necFile(parts));
    EXPECT_EQ(state.frequencyText, "FREQUENCY= 1.4200E+01 MHZ");
    EXPECT_EQ(state.impedanceRe, "5.00000E+01");
    EXPECT_EQ(state.impedanceIm, "-2.00000E+01");
    // Two rows give nextRow 3, and the peak is the larger of -3.5 and 2.25.
    EXPECT_EQ(state.nextRow, 3);
    EXPECT_EQ(state.peakGain, 2.25f);
    EXPECT_EQ(table.at(PatternTable::kAngle, 2), 5.0f);
    EXPECT_EQ(table.at(PatternTable::kSecondAngle, 2), 90.0f);
    EXPECT_EQ(table.at(PatternTable::kVertical, 1), 0.25f);
    EXPECT_EQ(table.at(PatternTable::kHorizontal, 1), 1.5f);
    EXPECT_EQ(table.at(0, 1), 0.0f);
}

TEST_F(PatternReader, ANegativeResistanceKeepsItsSign) {
    NecFileParts parts;
    parts.impedance = "-1.23450E+01 4.00000E+00";
    load(necFile(parts));
    EXPECT_EQ(state.impedanceRe, "-1.23450E+01");
    EXPECT_EQ(state.impedanceIm, " 4.00000E+00");
}

TEST_F(PatternReader, EveryKindOfLineEndReadsTheSame) {
    NecFileParts parts;
    parts.patternLines = {patternLine(0, 0, 1, 1, 1), patternLine(5, 0, 1, 1, 1), patternLine(10, 0, 1, 2, 1)};
    // Rows of 0, 5 and 10 degrees with the third vertical at 2, read under each line end in turn;
    // the table is rebuilt for each pass.
    for (const std::string lineEnd : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(::testing::PrintToString(lineEnd));
        parts.lineEnd = lineEnd;
        table = PatternTable(3000);
        load(necFile(parts));
        EXPECT_EQ(state.nextRow, 4);
        EXPECT_EQ(table.at(PatternTable::kVertical, 3), 2.0f);
    }
    // A last line without a line end is read too.
    std::string text = necFile(parts);
    // After the loop lineEnd is still "\r", a single character, so one pop_back removes the last
    // line end whole.
    text.pop_back();
    load(text);
    EXPECT_EQ(state.nextRow, 4);
    EXPECT_EQ(table.at(PatternTable::kAngle, 3), 10.0f);
}

TEST_F(PatternReader, TheTableEndsAtItsFirstEmptyOrBlankLine) {
    struct Case {
        const char* name;
        std::string end;
    };
    // Empty, blank-only and blank-and-tab lines must each end the table.
    for (const Case& c : {Case{"empty line", ""}, Case{"line of blanks", "     "},
                          Case{"blanks and tabs", " \t \t"}}) {
        SCOPED_TRACE(c.name);
        NecFileParts parts;
        // After the end: what a real file has there, another frequency's
        // rows and figures that would be taken for rows and gains.
        parts.patternLines = {patternLine(10, 0, -3, 3, 4), patternLine(20, 0, -2, 5, 6), c.end,
                              patternLine(30, 0, 50, 7, 8), "RUN TIME =     0.055"};
        table = PatternTable(3000);
        load(necFile(parts));
        // Had the row after the end been read, the peak would be 50 and nextRow 4; -2 is the
        // larger of the two gains before it.
        EXPECT_EQ(state.nextRow, 3);
        EXPECT_EQ(state.peakGain, -2.0f);
        EXPECT_EQ(table.at(PatternTable::kAngle, 2), 20.0f);
        EXPECT_EQ(table.at(PatternTable::kAngle, 3), 0.0f);
        EXPECT_EQ(table.at(PatternTable::kVertical, 3), 0.0f);
    }
}

// A line inside the table that is no row in the file's layout, or a row
// without its angles, is left out and counted; the rows around it are read.
TEST_F(PatternReader, LinesThatAreNoRowsAreLeftOutAndCounted) {
    struct Case {
        const char* name;
        std::string line;
    };
    for (const Case& c : {Case{"a word where the angle stands", "   x"},
                          Case{"a line of digits across the columns", "   12345678901234567890"},
                          Case{"a row with no angle", std::string(17, ' ') + "      50.00"}}) {
        SCOPED_TRACE(c.name);
        NecFileParts parts;
        // The stray line takes no row: the 30-degree row lands in row 2 and nextRow is 3, not 4.
        parts.patternLines = {patternLine(10, 0, -3, 3, 4), c.line, patternLine(30, 0, -1, 7, 8)};
        load(necFile(parts));
        EXPECT_EQ(state.nextRow, 3);
        EXPECT_EQ(table.at(PatternTable::kAngle, 2), 30.0f);
        EXPECT_EQ(table.at(PatternTable::kVertical, 2), 7.0f);
        EXPECT_EQ(state.peakGain, -1.0f);  // nothing made up from the line
        EXPECT_EQ(state.patternLinesPassedOver, 1u);
    }
}

// A gain or field that holds no number ("NaN" as a Fortran run writes it)
// is absent: not a peak, not drawn; the row keeps its place.
TEST_F(PatternReader, AValueThatIsNoNumberIsAbsentNotZero) {
    NecFileParts parts;
    std::string noGain = patternLine(20, 0, 0, 5, 6);
    // Columns 17 to 27 hold the gain; if NaN were read as 0 here the peak would be 0, not -2.
    noGain.replace(17, 11, "        NaN");
    std::string noField = patternLine(30, 0, -2, 1, 1);
    // Columns 74 to 88 hold the vertical field, the same 15 characters the typed-number test
    // fills.
    noField.replace(74, 15, "            NaN");
    parts.patternLines = {patternLine(10, 0, -3, 3, 4), noGain, noField};
    load(necFile(parts));
    EXPECT_EQ(state.nextRow, 4);
    EXPECT_EQ(state.peakGain, -2.0f);
    EXPECT_EQ(table.at(PatternTable::kAngle, 2), 20.0f);
    EXPECT_EQ(table.at(PatternTable::kVertical, 2), 5.0f);
    EXPECT_TRUE(std::isnan(table.at(PatternTable::kVertical, 3)));
    EXPECT_EQ(table.at(PatternTable::kHorizontal, 3), 1.0f);
    // NaN counts as an absent value, not as a line that is no row, so nothing is counted as passed
    // over.
    EXPECT_EQ(state.patternLinesPassedOver, 0u);
}

TEST_F(PatternReader, AnEmptyLineRightAfterTheHeadingLeavesAnEmptyTable) {
    NecFileParts parts;
    // The empty line ends the table before it has a row, so the row after it is never read and the
    // peak keeps its starting -999.999.
    parts.patternLines = {"", patternLine(10, 0, 1, 3, 4)};
    load(necFile(parts));
    EXPECT_EQ(state.nextRow, 1);
    EXPECT_EQ(state.peakGain, -999.999f);
    EXPECT_EQ(table.at(PatternTable::kAngle, 1), 0.0f);
}

TEST_F(PatternReader, AFileEndingAtThePatternHeadingLeavesTheStartValues) {
    // Default parts give a file whose pattern heading has no rows after it.
    load(necFile({}));
    EXPECT_EQ(state.nextRow, 1);
    EXPECT_EQ(state.peakGain, -999.999f);
    EXPECT_EQ(state.firstAngle, 0.0f);
    EXPECT_EQ(table.at(PatternTable::kAngle, 1), 0.0f);
}

TEST_F(PatternReader, TheLogTraceLeavesTheVerticalColumnEmpty) {
    NecFileParts parts;
    parts.patternLines = {patternLine(0, 0, 1, 7, 8)};
    // Only the exact lowercase "log" leaves the vertical column at 0; "LOG" and an empty choice
    // keep the field's 7.
    for (const auto& [traceSelect, vertical] :
         std::vector<std::pair<std::string, float>>{{"log", 0}, {"vp", 7}, {"LOG", 7}, {"", 7}}) {
        SCOPED_TRACE(traceSelect);
        table = PatternTable(3000);
        load(necFile(parts), traceSelect);
        EXPECT_EQ(table.at(PatternTable::kVertical, 1), vertical);
        EXPECT_EQ(table.at(PatternTable::kHorizontal, 1), 8.0f);
    }
}

TEST_F(PatternReader, TheTableGrowsToHoldEveryRow) {
    struct Case {
        int rows;
        int tableSize;  // the table's last row: 3000, or the rows read where more
    };
    // Up to 3000 rows the table keeps its 3000; beyond that it grows to exactly the number of
    // rows, so 3001 gives 3001.
    for (const Case& c : {Case{2999, 3000}, Case{3000, 3000}, Case{3001, 3001}, Case{16471, 16471}}) {
        SCOPED_TRACE(c.rows);
        NecFileParts parts;
        // The largest gain and field stand in the last row.
        for (int i = 1; i <= c.rows; ++i)
            parts.patternLines.push_back(patternLine(i % 181, i / 181, i == c.rows ? 50 : 1, 1, i == c.rows ? 9 : 1));
        // The last row alone has gain 50 and horizontal 9, so passing checks show the row at the
        // grown end was read and kept.
        load(necFile(parts));
        EXPECT_EQ(state.tableSize, c.tableSize);
        EXPECT_EQ(table.rows(), c.tableSize);
        EXPECT_EQ(state.nextRow, c.rows + 1);
        EXPECT_EQ(state.peakGain, 50.0f);
        EXPECT_EQ(table.at(PatternTable::kHorizontal, c.rows), 9.0f);
        EXPECT_EQ(table.at(PatternTable::kAngle, c.rows), float(c.rows % 181));
    }
}

TEST_F(PatternReader, TheFrequencyWordCountsOnlyAtItsColumn) {
    std::string text = necFile({});
    const std::string real = std::string(36, ' ') + "FREQUENCY= 1.4200E+01 MHZ";
    // The word moves one column left and a blank goes after it, keeping the line's length; no
    // frequency landmark is found, so the reader runs on to the file's end.
    text.replace(text.find(real), real.size(), std::string(35, ' ') + "FREQUENCY= 1.4200E+01 MHZ ");
    // The heading line "- - - FREQUENCY" has the word at column 46: no landmark is left.
    try {
        load(text);
        FAIL() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.message(), "Input oltre la fine del file");
    }
}

TEST_F(PatternReader, StopsWhenTheFileOrALandmarkIsMissing) {
    struct Case {
        std::string name;
        std::string content;  // empty: no file at all
        std::string message;
        StopCause cause;  // what the file's first frequency block lacks
    };
    // Cuts of this complete file give the missing-landmark cases.
    const std::string full = necFile({});
    const std::vector<Case> cases = {
        {"missing file", "", "File non trovato", StopCause::Unknown},
        {"no frequency line", "1\nnothing here\n", "Input oltre la fine del file", StopCause::NoFrequency},
        {"ends at the follow-up line", full.substr(0, full.find("WAVELENGTH")), "Input oltre la fine del file",
         StopCause::NoImpedance},
        {"no impedance line", full.substr(0, full.find("     1    11")), "Input oltre la fine del file",
         StopCause::NoImpedance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file from the previous case is removed so that the empty-content case really finds
        // no file.
        fs::remove(directory / "TEST.OUT");
        try {
            if (c.content.empty()) {
                state.fileName = (directory / "TEST.OUT").string();
                showFirstResult("vp");
            } else {
                load(c.content);
            }
            // ADD_FAILURE, unlike FAIL, does not return from the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "no stop";
        } catch (const ProgramStop& stop) {
            EXPECT_EQ(stop.message(), c.message);
            EXPECT_EQ(stop.operation(), "loadPatternFile");
            EXPECT_EQ(stop.fileName(), state.fileName);
            EXPECT_EQ(stop.cause(), c.cause);
        }
    }
}

TEST_F(PatternReader, ANumberTooLargeForItsFieldStopsWithOverflowInTheFile) {
    struct Case {
        const char* name;
        std::size_t from;  // where the field starts, counted from 0
        std::string field;
    };
    // 1.0E999 is beyond a double; 1.0E+39 fits a double but is beyond a float, and a stored float
    // is what overflows.
    const std::vector<Case> cases = {
        {"beyond the 64-bit range, gain", 17, "    1.0E999"},
        {"beyond the 32-bit range, gain", 17, "    1.0E+39"},
        {"beyond the 32-bit range, negative, vertical", 74, "      -1.0E+39"},
        {"beyond the 32-bit range, angle", 0, "  4.0E+38"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NecFileParts parts;
        std::string line = patternLine(0, 0, 1, 1, 1);
        line.replace(c.from, c.field.size(), c.field);
        parts.patternLines = {line};
        try {
            load(necFile(parts));
            ADD_FAILURE() << "no stop";
        } catch (const ProgramStop& stop) {
            EXPECT_EQ(stop.message(), "Overflow");
            EXPECT_EQ(stop.operation(), "loadPatternFile");
            EXPECT_EQ(stop.fileName(), state.fileName);
        }
    }
}

TEST_F(PatternReader, TheLargest32BitNumbersAreRead) {
    NecFileParts parts;
    std::string line = patternLine(0, 0, 1, 1, 1);
    // 3.40E+38 is just under a float's largest value, so it is read, not stopped as overflow.
    line.replace(17, 11, "   3.40E+38");
    line.replace(74, 15, "     -3.40E+38");
    parts.patternLines = {line};
    load(necFile(parts));
    EXPECT_EQ(state.peakGain, 3.4e38f);
    EXPECT_EQ(table.at(PatternTable::kVertical, 1), -3.4e38f);
}

// Every field is read as the program reads numbers everywhere, whichever
// way the reader takes to it.
TEST_F(PatternReader, FieldsReadAsTypedNumbersAre) {
    for (const char* text : {"1.60596E+00", "-999.99", "-0.00", "0.00000E+00", "123456789012345", "1.2345678901234",
                             "0.1234567890123", "1.5E+22", "1.5E+23", "1.5E-22", "7.2E-23", "1.0D+01", "1 2.5",
                             "+3.5", "2.5e+01", "5.", ".5", "-.5E-01", "1.0E+1", "1.0E+001", "1.0E", "x", "", "-",
                             "9.9999999E+37", "1.17549435E-38"}) {
        SCOPED_TRACE(text);
        NecFileParts parts;
        std::string line = patternLine(0, 0, 1, 1, 1);
        std::string field = text;
        // Each text is right-aligned in the 15-character vertical field at column 74.
        ASSERT_LE(field.size(), 15u);  // the field's width
        field.insert(0, 15 - field.size(), ' ');
        line.replace(74, 15, field);
        parts.patternLines = {line};
        load(necFile(parts));
        // A field without a digit holds no number: its value is absent.
        if (std::string_view(text).find_first_of("0123456789") == std::string_view::npos) {
            EXPECT_TRUE(std::isnan(table.at(PatternTable::kVertical, 1)));
            continue;
        }
        // The stored value must equal parseNumber's value passed through toStored, the path typed
        // numbers take.
        EXPECT_EQ(table.at(PatternTable::kVertical, 1), toStored(parseNumber(text)));
        // A zero is stored without its sign: "-0.00" must give +0.
        EXPECT_FALSE(std::signbit(table.at(PatternTable::kVertical, 1)) && table.at(PatternTable::kVertical, 1) == 0);
    }
}

TEST_F(PatternReader, TheFrequencyTextsFoundBeforeAStopAreKept) {
    // What was read of the first frequency block stays in the state.
    const std::string full = necFile({});
    // The cut ends the file before the impedance line, so the reader stops.
    EXPECT_THROW(load(full.substr(0, full.find("     1    11"))), ProgramStop);
    EXPECT_EQ(state.frequencyText, "FREQUENCY= 1.4200E+01 MHZ");
    EXPECT_EQ(state.frequencyText2, "WAVELENGTH= 2.1112E+01 METERS");
    // The impedance was never reached, so its text stays empty while the frequency texts found
    // before the stop remain.
    EXPECT_EQ(state.impedanceIm, "");
}

TEST_F(PatternReader, AFileWithoutAPatternHeadingOpensWithItsTexts) {
    const std::string full = necFile({});
    // Without a pattern heading the file loads without a stop: its texts are read, and the table,
    // its size and the peak keep their starting values.
    load(full.substr(0, full.find(" DEGREES")));
    EXPECT_EQ(state.frequencyText, "FREQUENCY= 1.4200E+01 MHZ");
    EXPECT_EQ(state.impedanceIm, "-2.00000E+01");
    EXPECT_EQ(state.nextRow, 1);
    EXPECT_EQ(state.tableSize, 3000);
    EXPECT_EQ(state.peakGain, -999.999f);
}

}  // namespace
}  // namespace kelvane::testing
