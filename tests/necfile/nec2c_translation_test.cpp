// nec2c output turned into the classic layout: the fields the readers take,
// at the classic columns, against the classic engine's file of the same
// model; single rows; and the line source that does the turning.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "console/program_stop.h"
#include "console/typed_answers.h"
#include "files/text_file.h"
#include "nec2c_pairs.h"
#include "necfile/fixed_columns.h"
#include "necfile/masked_row_split.h"
#include "necfile/nec2c_rows.h"
#include "necfile/number_field.h"
#include "necfile/nec2c_translator.h"
#include "necfile/nec_landmarks.h"
#include "necfile/nec_line_reader.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

double field(const std::string& line, int first, int last) { return parseNumber(columns(line, first, last)); }

// The lines the wire reader takes its fields from, found by its own steps:
// the heading that ends the line at character 66, eight lines passed over,
// rows up to an empty line, the "EX" card, the currents heading, six lines
// passed over, then one current row per segment.
struct WireLines {
    std::vector<std::string> segments;
    std::string excitation;
    std::vector<std::string> currents;
};

template <typename Reader>
WireLines readWireLines(Reader& file) {
    WireLines found;
    while (columns(file.readLine(), 34, 67) != "- - - - SEGMENTATION DATA - - - -") {
    }
    for (int i = 0; i < 8; ++i) file.readLine();
    for (std::string row; !(row = file.readLine()).empty();) found.segments.push_back(row);
    while (columns(found.excitation = file.readLine(), 27, 28) != "EX") {
    }
    while (columns(file.readLine(), 30, 62) != "- - - CURRENTS AND LOCATION - - -") {
    }
    for (int i = 0; i < 6; ++i) file.readLine();
    for (std::size_t i = 0; i < found.segments.size(); ++i) found.currents.push_back(file.readLine());
    return found;
}

// The lines the pattern reader takes its fields from, by its landmarks; the
// rows of the first pattern table up to its closing blank line.
struct PatternLines {
    std::string frequency, followUp, impedance;
    std::vector<std::string> rows;
};

template <typename Reader>
PatternLines readPatternLines(Reader& file) {
    PatternLines found;
    while (columns(found.frequency = file.readLine(), 37, 45) != "FREQUENCY") {
    }
    found.followUp = file.readLine();
    while (columns(file.readLine(), 49, 68) != "ANTENNA INPUT PARAME") {
    }
    for (int i = 0; i < 4; ++i) found.impedance = file.readLine();
    while (columns(file.readLine(), 1, 9).find("DEGREES") == std::string::npos) {
    }
    for (std::string row; !(row = file.readLine()).empty();) found.rows.push_back(row);
    return found;
}

template <typename Result, typename Read>
std::pair<Result, Result> readBoth(const EnginePair& pair, Read read) {
    TextFileReader classicFile(pair.classic.string(), "test", "classic");
    NecLineReader nec2cFile(pair.nec2c.string(), "test", "nec2c");
    EXPECT_TRUE(nec2cFile.isNec2c());
    return {read(classicFile), read(nec2cFile)};
}

// nec2c prints coordinates with four decimals where the classic engine
// prints five: they agree to half a unit of nec2c's last digit.
constexpr double kGeometry = 0.5e-4 + 0.5e-5 + 1e-9;

TEST(Nec2cTranslation, SegmentsAndCurrentsStandInTheClassicColumns) {
    for (const EnginePair& pair : enginePairs()) {
        SCOPED_TRACE(pair.deck);
        const auto [classic, nec2c] =
            readBoth<WireLines>(pair, [](auto& file) { return readWireLines(file); });
        ASSERT_EQ(nec2c.segments.size(), classic.segments.size());
        ASSERT_FALSE(classic.segments.empty());
        for (std::size_t i = 0; i < classic.segments.size(); ++i) {
            SCOPED_TRACE(classic.segments[i]);
            const std::string& c = classic.segments[i];
            const std::string& n = nec2c.segments[i];
            for (auto [first, last] : {std::pair{8, 16}, {18, 26}, {28, 36}, {38, 46}, {48, 57}, {58, 67}, {69, 77}})
                EXPECT_NEAR(field(n, first, last), field(c, first, last), kGeometry) << first << "-" << last;
            EXPECT_EQ(field(n, 95, 100), field(c, 95, 100)) << "tag";
        }
        // The card's fields stand in the same columns after its name.
        EXPECT_EQ(columns(nec2c.excitation, 27, 200), columns(classic.excitation, 27, 200));

        // The two engines' currents differ in their fourth digit; the
        // magnitudes are compared against the largest current.
        double largest = 0;
        for (const std::string& row : classic.currents) largest = std::max(largest, field(row, 74, 84));
        ASSERT_GT(largest, 0);
        for (std::size_t i = 0; i < classic.currents.size(); ++i) {
            SCOPED_TRACE(classic.currents[i]);
            const std::string& c = classic.currents[i];
            const std::string& n = nec2c.currents[i];
            EXPECT_NEAR(field(n, 74, 84), field(c, 74, 84), 2e-3 * largest);
            // A phase is only as good as its current is large.
            const double phaseTolerance = field(c, 74, 84) > 0.05 * largest ? 0.25 : 180.0;
            const double phaseDifference = std::remainder(field(n, 86, 93) - field(c, 86, 93), 360.0);
            EXPECT_LE(std::abs(phaseDifference), phaseTolerance);
        }
    }
}

TEST(Nec2cTranslation, PatternRowsAndHeaderLinesStandInTheClassicColumns) {
    for (const EnginePair& pair : enginePairs()) {
        SCOPED_TRACE(pair.deck);
        const auto [classic, nec2c] =
            readBoth<PatternLines>(pair, [](auto& file) { return readPatternLines(file); });
        EXPECT_EQ(columns(nec2c.frequency, 37, 64).substr(0, 11), "FREQUENCY :");
        EXPECT_EQ(parseNumber(columns(nec2c.frequency, 49, 64)), parseNumber(columns(classic.frequency, 47, 64)));
        EXPECT_EQ(columns(nec2c.followUp, 37, 47), "WAVELENGTH:");
        EXPECT_NEAR(parseNumber(columns(nec2c.impedance, 62, 72)), parseNumber(columns(classic.impedance, 62, 72)),
                    2e-3 * std::abs(parseNumber(columns(classic.impedance, 62, 72))));

        ASSERT_EQ(nec2c.rows.size(), classic.rows.size());
        // Field magnitudes, and gains as powers, are compared against the
        // table's largest: far below it the engines' results are noise.
        double peak = 0, peakPower = 0;
        const auto power = [](double gain) { return std::pow(10.0, gain / 10); };
        for (const std::string& row : classic.rows) {
            peak = std::max({peak, field(row, 75, 89), field(row, 100, 113)});
            peakPower = std::max(peakPower, power(field(row, 18, 28)));
        }
        for (std::size_t i = 0; i < classic.rows.size(); ++i) {
            SCOPED_TRACE(classic.rows[i]);
            const std::string& c = classic.rows[i];
            const std::string& n = nec2c.rows[i];
            EXPECT_EQ(field(n, 1, 9), field(c, 1, 9));
            EXPECT_EQ(field(n, 10, 17), field(c, 10, 17));
            EXPECT_NEAR(power(field(n, 18, 28)), power(field(c, 18, 28)), 4e-3 * peakPower);
            EXPECT_NEAR(field(n, 75, 89), field(c, 75, 89), 2e-3 * peak);
            EXPECT_NEAR(field(n, 100, 113), field(c, 100, 113), 2e-3 * peak);
        }
    }
}

std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> found;
    std::istringstream in(line);
    for (std::string word; in >> word;) found.push_back(word);
    return found;
}

// Where each blank-separated word of a line ends.
std::vector<std::size_t> wordEnds(const std::string& line) {
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] != ' ' && (i + 1 == line.size() || line[i + 1] == ' ')) ends.push_back(i + 1);
    return ends;
}

TEST(Nec2cRows, NumbersEndWhereTheClassicFileEndsThemAndKeepTheirLeadingDigits) {
    struct Case {
        const char* name;
        std::optional<std::string> translated;
        std::string classicRow;  // a row of a classic file, for its columns
        std::vector<std::string> words;
    };
    const std::vector<Case> cases = {
        {"a pattern row without a sense",
         classicPatternRow("   90.00     90.00   -999.99  -999.99  -999.99      0.0000      0.00"
                           "         3.2112E-12    109.87  3.2112E-12    109.87"),
         "   90.00    90.00    -999.99 -999.99 -999.99    0.00000     0.00            3.85345E-17"
         "   -70.15    3.85345E-17   -70.15",
         {"90.00", "90.00", "-999.99", "-999.99", "-999.99", "0.0000", "0.00", "3.2112E-12", "109.87",
          "3.2112E-12", "109.87"}},
        {"a pattern row with a sense",
         classicPatternRow("   10.00      0.00   -999.99     2.12     2.12      0.0000     90.00 LINEAR"
                           "  0.0000E+00      0.00  7.8780E-01    -70.37"),
         "   10.00     0.00    -999.99    2.12    2.12    0.00000    90.00  LINEAR    0.00000E+00"
         "     0.00    7.87924E-01   -70.40",
         {"10.00", "0.00", "-999.99", "2.12", "2.12", "0.0000", "90.00", "LINEAR", "0.0000E+00", "0.00",
          "7.8780E-01", "-70.37"}},
        {"a segment too far out for its columns loses decimals, not digits",
         classicSegmentRow("   123 -1234.5678    0.0000   12.0000    0.4790    0.0000   90.0000"
                           "    0.0010     0   123   124     7"),
         "     1   0.00000  -4.79048   0.00000   0.47905    0.00000  90.00000   0.00100     0    1    2      1",
         {"123", "-1234.568", "0.0000", "12.0000", "0.4790", "0.0000", "90.0000", "0.0010", "0", "123", "124",
          "7"}},
        {"a current row",
         classicCurrentRow("     1    1    0.0000   -0.2269    0.0000   0.02269  1.1425E-03  3.6211E-04"
                           "  1.1985E-03   17.585"),
         "     1    1   0.0000  -0.2269   0.0000  0.02269   1.1429E-03  3.6159E-04  1.1987E-03   17.557",
         {"1", "1", "0.0000", "-0.2269", "0.0000", "0.02269", "1.1425E-03", "3.6211E-04", "1.1985E-03",
          "17.585"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.translated.has_value());
        EXPECT_EQ(wordEnds(*c.translated), wordEnds(c.classicRow)) << *c.translated;
        EXPECT_EQ(wordsOf(*c.translated), c.words);
    }
}

TEST(Nec2cRows, InputParametersAndDataCardsStandInTheClassicColumns) {
    // Unsigned values start one column after the sign's, so the impedance's
    // real part is in the same columns whatever its sign.
    EXPECT_EQ(classicInputParameterRow("    1    11  1.0000E+00  0.0000E+00  1.2700E-02  4.9771E-03  6.8257E+01"
                                       " -2.6749E+01  1.2700E-02  4.9771E-03  6.3500E-03"),
              "     1    11 1.0000E+00  0.0000E+00  1.2700E-02  4.9771E-03  6.8257E+01 -2.6749E+01 "
              " 1.2700E-02  4.9771E-03  6.3500E-03");
    EXPECT_EQ(classicInputParameterRow("    1    11  1.0000E+00  0.0000E+00  1.2700E-02  4.9771E-03 -6.8257E+01"
                                       "  2.6749E+01  1.2700E-02  4.9771E-03  6.3500E-03")
                  ->substr(60, 24),
              "-6.8257E+01  2.6749E+01 ");
    EXPECT_EQ(classicDataCardLine("  DATA CARD No:  12 EX   0     1    11     0  1.00000E+00"),
              " ***** DATA CARD NO. 12   EX   0     1    11     0  1.00000E+00");
}

// Current rows taken apart where they stand: the rows classicCurrentRow
// takes, and no other.
TEST(Nec2cRows, CurrentRowsSplitIntoTheirTenFields) {
    const std::string row = "     1    1    0.0000   -0.2269    0.0000   0.02269  1.1425E-03  3.6211E-04  1.1985E-03   17.585";
    for (const std::string& text : {row, row + " 1.0", std::string("     1    1    0.0000   -0.2269"), row.substr(0, 88) + " x17.585",
                                    std::string(), "\t" + row + "\t"}) {
        SCOPED_TRACE(text);
        CurrentRowFields fields;
        const bool taken = splitCurrentRow(text, fields);
        EXPECT_EQ(taken, classicCurrentRow(text).has_value());
        if (taken) {
            EXPECT_EQ(fields[8], "1.1985E-03");
            EXPECT_EQ(fields[9], "17.585");
        }
    }
}

TEST(Nec2cRows, RowsOfAnotherShapeAreNotTaken) {
    EXPECT_FALSE(classicPatternRow("  THETA      PHI       VERTC    HORIZ    TOTAL       AXIAL      TILT  SENSE"));
    EXPECT_FALSE(classicSegmentRow("   No:       X         Y         Z      LENGTH     ALPHA      BETA    RADIUS"));
    EXPECT_FALSE(classicCurrentRow("     1    1    0.0000   -0.2269"));
    EXPECT_FALSE(classicInputParameterRow(""));
    EXPECT_FALSE(classicDataCardLine("  DATA CARD No:"));
    EXPECT_FALSE(classicDataCardLine("  THE DATA CARD No:   1 EX"));
}

// Pattern rows are split into their words 64 characters at a time: words
// that cross a block's edge, tabs, leading and trailing blanks, rows longer
// than two blocks, and word counts either side of the two accepted ones.
TEST(Nec2cRows, PatternRowsSplitIntoTheirWordsWhereverTheyStand) {
    const std::string row12 =
        "    0.00      0.00   -999.99     2.11     2.11      0.0000    -90.00 LINEAR  0.0000E+00      0.00  "
        "6.7536E-01    109.25";
    const std::string row11 = "  5.00 0.00 -1.5 2.11 2.11 0.0000 -90.00 0.0000E+00 0.00 6.7536E-01 108.63";
    const struct {
        std::string row;
        bool taken;
    } cases[] = {
        {row12, true},
        {row12 + "   ", true},
        {"\t" + row11 + "\t", true},
        {std::string(60, ' ') + row11, true},               // words across the first block's edge
        {std::string(63, ' ') + row12, true},               // a word starting at a block's last character
        {std::string(64, ' ') + row12 + std::string(70, ' '), true},  // a row of three blocks
        {row12 + " 1.0", false},                            // 13 words
        {"  5.00 0.00 -1.5 2.11 2.11 0.0000 -90.00 0.0000E+00 0.00 6.7536E-01", false},  // 10 words
        {"  5.00 0.00 -1.5 2.11 2.11 0.0000 -90.00 LINEAR 0.0000E+00 0.00 x 108.63", false},
        {"", false},
        {std::string(200, ' '), false},
        // A number's first character, and a sign's second, whatever the sense.
        {"+.5 -0.0 -1.5 2.11 2.11 0.0000 -90.00 RIGHT 0.0000E+00 0.00 6.7536E-01 108.63", true},
        {"5.00 0.00 -1.5 2.11 2.11 0.0000 -90.00 0.5 0.0000E+00 0.00 6.7536E-01 108.63", true},
        {"5.00 0.00 - 2.11 2.11 0.0000 -90.00 0.0000E+00 0.00 6.7536E-01 108.63", false},
        {"5.00 0.00 -x 2.11 2.11 0.0000 -90.00 0.0000E+00 0.00 6.7536E-01 108.63", false},
        {"5.00 0.00 1.5 2.11 2.11 0.0000 -90.00 0.0000E+00 0.00 6.7536E-01 +", false},
        {"5.00 0.00 \xb5 2.11 2.11 0.0000 -90.00 0.0000E+00 0.00 6.7536E-01 108.63", false},
        {"LINEAR 5.00 0.00 1.5 2.11 2.11 0.0000 -90.00 0.0000E+00 0.00 6.7536E-01 108.63", false},
        // A sign as a block's last character, its digit the next block's first.
        {std::string(63, ' ') + "-5 0 -1 2 2 0 -9 0 0 6 1", true},
        {std::string(63, ' ') + "-x 0 -1 2 2 0 -9 0 0 6 1", false},
        {std::string(63, ' ') + "1 0 -1 2 2 0 -9 0 0 6 -", false},
        {std::string(60, ' ') + "1 0 -1 2 2 0 -9 0 0 6 1" + std::string(43, ' ') + "-", false},  // the 127th
    };
    for (const auto& c : cases) {
        std::istringstream words(c.row);
        std::vector<std::string> expected;
        for (std::string word; words >> word;) expected.push_back(word);
        if (expected.size() == 11) expected.insert(expected.begin() + 7, "");
        // Short rows and long ones are taken apart in different ways: the
        // same row padded with blanks past 128 characters must split alike.
        for (const std::string& row : {c.row, c.row + std::string(130, ' ')}) {
            PatternRowFields fields;
            ASSERT_EQ(splitPatternRow(row, fields), c.taken) << '"' << row << '"';
            if (!c.taken) continue;
            for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i], expected[i]) << row << " field " << i;
        }
        // Both builds of the short rows' way, from a block that may be read
        // whole, and asked for the first few fields only. What stands past
        // the row, a letter or a digit, is no part of it.
        if (c.row.size() >= kMaskedRow) continue;
        for (const char after : {'x', '7'})
        for (const MaskedSplitBuild& build : runnableMaskedSplitBuilds())
            for (std::size_t wanted : {std::size_t{12}, std::size_t{5}, std::size_t{8}}) {
                SCOPED_TRACE(std::string(build.name) + " then " + after);
                const std::string block = c.row + std::string(kMaskedRow, after);
                PatternRowFields fields;
                ASSERT_EQ(build.splitRow({block.data(), c.row.size()}, fields, wanted), c.taken) << '"' << c.row << '"';
                if (!c.taken) continue;
                for (std::size_t i = 0; i < wanted; ++i) EXPECT_EQ(fields[i], expected[i]) << c.row << " field " << i;
            }
    }
}

// The builds offered are those this processor runs, as the compiler's own
// test of it says (each name a build's wide instructions).
TEST(MaskedSplitBuilds, AreThoseTheProcessorRuns) {
    std::vector<std::string> expected = {"baseline"};
#if defined(__x86_64__) && defined(__GNUC__)
    const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("popcnt");
    if (avx2) expected.push_back("AVX2");
    if (avx2 && __builtin_cpu_supports("avx512bw")) {
        expected.push_back("AVX-512BW");
        if (__builtin_cpu_supports("avx512vbmi")) expected.push_back("AVX-512VBMI");
    }
#endif
    std::vector<std::string> offered;
    for (const MaskedSplitBuild& build : runnableMaskedSplitBuilds()) offered.push_back(build.name);
    EXPECT_EQ(offered, expected);
}

// A real table's rows as they stand in a read buffer: every build takes the
// rows one by one as splitPatternRow does, and scans their TOTAL column to
// the same count and largest value, stopping at the line that ends the table
// or at a CR.
TEST(Nec2cRows, EveryBuildTakesATablesRowsFromTheBufferAlike) {
    std::ifstream in(std::string(KELVANE_FIXTURES) + "/nec2c_yagi3_hcut.out", std::ios::binary);
    std::string line, table;
    bool inTable = false;
    std::vector<std::string> rows;
    while (std::getline(in, line)) {
        if (line.find(" DEGREES   DEGREES") == 0) {
            inTable = true;
        } else if (inTable) {
            table += line + "\n";
            if (line.find_first_not_of(' ') == std::string::npos) break;
            rows.push_back(line);
        }
    }
    ASSERT_GT(rows.size(), 10u);
    std::int64_t largest = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        PatternRowFields fields;
        ASSERT_TRUE(splitPatternRow(rows[i], fields));
        std::int64_t order = 0;
        ASSERT_TRUE(twoDecimalOrder(rows[i], fields[4], order));
        if (i == 0 || order > largest) largest = order;
    }
    std::string withReturn = table;
    const std::size_t secondEnd = table.find('\n', table.find('\n') + 1);
    withReturn[secondEnd] = '\r';
    const std::string padding(kMaskedRow, 'x');

    for (const MaskedSplitBuild& build : runnableMaskedSplitBuilds()) {
        SCOPED_TRACE(build.name);
        const std::string text = table + padding;
        std::vector<std::string> taken;
        const TakeRow take = [](void* context, const PatternRowFields& fields) {
            static_cast<std::vector<std::string>*>(context)->emplace_back(fields[4]);
        };
        const std::size_t length = table.size() - 1;  // the blank line's LF, then nothing whole
        EXPECT_EQ(build.splitLines(text.data(), table.size(), 12, take, &taken), table.rfind('\n', length - 1) + 1);
        ASSERT_EQ(taken.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            PatternRowFields fields;
            splitPatternRow(rows[i], fields);
            EXPECT_EQ(taken[i], fields[4]) << i;
        }
        TwoDecimalColumn column;
        build.scanColumn(text.data(), table.size(), 4, 7, column);
        EXPECT_EQ(column.rows, rows.size());
        EXPECT_EQ(column.largest, largest);

        const std::string returned = withReturn + padding;
        TwoDecimalColumn stopped;
        EXPECT_EQ(build.scanColumn(returned.data(), table.size(), 4, 7, stopped), secondEnd - rows[1].size());
        EXPECT_EQ(stopped.rows, 1u);
    }
}

std::vector<std::string> translated(const std::vector<std::string>& lines) {
    Nec2cTranslator translator;
    std::deque<std::string> out;
    for (const std::string& line : lines) translator.translate(line, out);
    translator.finish(out);
    return {out.begin(), out.end()};
}

TEST(Nec2cTranslator, HeadingBlocksAreCountedOutToTheClassicNumberOfLines) {
    const std::string segmentation = std::string(33, ' ') + "- - - - SEGMENTATION DATA - - - -";
    const std::string currents = std::string(29, ' ') + "- - - CURRENTS AND LOCATION - - -";
    // Fewer lines than the classic eight: blank lines follow the heading.
    EXPECT_EQ(translated({"   ---------- SEGMENTATION DATA ----------", "   SEG", "   No:"}),
              (std::vector<std::string>{segmentation, "", "", "", "", "", "", "   SEG", "   No:"}));
    // More than the classic six: the first ones are dropped.
    EXPECT_EQ(translated({"-------- CURRENTS AND LOCATION --------", "a", "b", "c", "d", "e", "f", " No: No:"}),
              (std::vector<std::string>{currents, "b", "c", "d", "e", "f", " No: No:"}));
    // A heading without its column names keeps every line, and the file's
    // end gives back what was held.
    std::vector<std::string> lines = {"--- SEGMENTATION DATA ---"};
    for (int i = 0; i < 13; ++i) lines.push_back("line " + std::to_string(i));
    std::vector<std::string> expected = lines;
    expected[0] = segmentation;
    EXPECT_EQ(translated(lines), expected);
    EXPECT_EQ(translated({"--- CURRENTS AND LOCATION ---", "x"}), (std::vector<std::string>{currents, "x"}));
}

TEST(Nec2cTranslator, TablesEndAtABlankLineAndOtherLinesPassUnchanged) {
    const std::string row = "     1    0.0000   -4.7905    0.0000    0.4790    0.0000   90.0000    0.0010     0     1     2     1";
    const std::vector<std::string> out = translated({
        "--- SEGMENTATION DATA ---", "No:", row, "   ", row,
        "                                FREQUENCY : 1.4200E+01 MHz",
        "                                WAVELENGTH: 2.1113E+01 Mtr",
        "  some other report  12.5",
    });
    ASSERT_EQ(out.size(), 15u);
    EXPECT_EQ(out[9], classicSegmentRow(row)) << "rows follow the column names";
    EXPECT_EQ(out[10], "") << "a blank line closes the table, as an empty one";
    EXPECT_EQ(out[11], row) << "after the table, a row is not turned";
    EXPECT_EQ(out[12], std::string(36, ' ') + "FREQUENCY : 1.4200E+01 MHz");
    EXPECT_EQ(out[13], std::string(36, ' ') + "WAVELENGTH: 2.1113E+01 Mtr");
    EXPECT_EQ(out[14], "  some other report  12.5");
}

// nec2++ writes the same layout with spellings of its own: its frequency
// lines with "=" (at column 32), its card echoes after five stars, "NO." in
// the input parameters' column names. Lines from its output of one deck.
TEST(Nec2cTranslator, Nec2ppSpellingsStandInTheClassicColumnsToo) {
    EXPECT_TRUE(isNec2cBanner("                               | NUMERICAL ELECTROMAGNETICS CODE (nec2++) |"));
    EXPECT_FALSE(isNec2cBanner("                               | NUMERICAL ELECTROMAGNETICS CODE (nec2) |"));
    const std::string input = "   1     1  1.0000E+00  0.0000E+00  1.8272E-02 -6.6248E-03  4.8370E+01  1.7537E+01  "
                              "1.8272E-02 -6.6248E-03  9.1361E-03";
    const std::vector<std::string> out = translated({
        "*****  DATA CARD N0.   2 EX   0     1     1     0  1.00000E+00  0.00000E+00",
        "                               FREQUENCY=  7.0000E+00 MHZ",
        "                               WAVELENGTH= 4.2828E+01 METERS",
        "",
        "                               FILL= 0 msec  FACTOR: 0 msec",
        "                      ----- ANTENNA INPUT PARAMETERS -----",
        "  TAG   SEG       VOLTAGE (VOLTS)         CURRENT (AMPS)         IMPEDANCE (OHMS)",
        "  NO.   NO.     REAL      IMAGINARY     REAL      IMAGINARY     REAL      IMAGINARY",
        input,
        "",
    });
    ASSERT_EQ(out.size(), 11u);
    EXPECT_EQ(out[0], " ***** DATA CARD NO.  2   EX   0     1     1     0  1.00000E+00  0.00000E+00");
    EXPECT_TRUE(isExcitationCard(out[0]));
    EXPECT_EQ(out[1], std::string(36, ' ') + "FREQUENCY=  7.0000E+00 MHZ");
    EXPECT_TRUE(isFrequencyLine(out[1]));
    EXPECT_EQ(frequencyNumber(out[1]), "7.0000E+00");
    EXPECT_EQ(out[2], std::string(36, ' ') + "WAVELENGTH= 4.2828E+01 METERS");
    EXPECT_TRUE(isInputParameterHeading(out[5]));
    EXPECT_EQ(out[9], classicInputParameterRow(input)) << "the row follows the three lines after the heading";
    EXPECT_EQ(out[9].substr(61, 23), "4.8370E+01  1.7537E+01 ");
}

class NecLineReaderFile : public ::testing::Test {
protected:
    void TearDown() override { fs::remove(path); }
    const fs::path path = fs::temp_directory_path() / ("kelvane-lines-" + std::to_string(::getpid()) + ".out");
    void write(const std::string& content) const { std::ofstream(path, std::ios::binary) << content; }
};

TEST_F(NecLineReaderFile, AClassicFileComesThroughLineForLine) {
    const EnginePair pair = enginePairs().front();
    TextFileReader plain(pair.classic.string(), "test", "plain");
    NecLineReader lines(pair.classic.string(), "test", "lines");
    EXPECT_FALSE(lines.isNec2c());
    while (!plain.atEnd()) {
        ASSERT_FALSE(lines.atEnd());
        ASSERT_EQ(lines.readLine(), plain.readLine());
    }
    EXPECT_TRUE(lines.atEnd());
}

TEST_F(NecLineReaderFile, TheBannerIsLookedForOnlyNearTheTop) {
    std::string late;
    for (int i = 0; i < 16; ++i) late += "\n";
    write(late + "  NUMERICAL ELECTROMAGNETICS CODE (nec2c)\n                                FREQUENCY : 1 MHz\n");
    NecLineReader lines(path.string(), "test", "late");
    EXPECT_FALSE(lines.isNec2c());
    for (int i = 0; i < 17; ++i) lines.readLine();
    EXPECT_EQ(lines.readLine(), "                                FREQUENCY : 1 MHz");
}

TEST_F(NecLineReaderFile, HeldLinesComeOutAtTheEndAndReadingPastItStops) {
    write("\n  |  NUMERICAL ELECTROMAGNETICS CODE (nec2c) |\n --- CURRENTS AND LOCATION ---\nlast");
    NecLineReader lines(path.string(), "readWireModel", "WIRES.OUT");
    EXPECT_TRUE(lines.isNec2c());
    std::vector<std::string> read;
    while (!lines.atEnd()) read.push_back(lines.readLine());
    EXPECT_EQ(read, (std::vector<std::string>{"", "  |  NUMERICAL ELECTROMAGNETICS CODE (nec2c) |",
                                              std::string(29, ' ') + "- - - CURRENTS AND LOCATION - - -", "last"}));
    try {
        lines.readLine();
        ADD_FAILURE() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.message(), kInputPastEnd);
        EXPECT_EQ(stop.place(), "in readWireModel, file WIRES.OUT");
    }
}

}  // namespace
}  // namespace kelvane::testing
