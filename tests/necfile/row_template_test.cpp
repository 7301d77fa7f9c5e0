// A long table's rows held against a template of one of them: every row a
// build takes so is one the general way (the masked split, then the fixed
// form's values) takes too, with the same values bit for bit, and a row of
// any other shape is left to it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "console/program_stop.h"
#include "necfile/figure_rows.h"
#include "necfile/fixed_pattern_row.h"
#include "necfile/masked_row_split.h"
#include "necfile/nec2c_rows.h"
#include "necfile/row_template.h"
#include "records/pattern_table.h"

namespace kelvane::testing {
namespace {

// A row as nec2c prints it (from tests/fixtures/nec2c_invvee_sweep.out).
const std::string kRow =
    "    4.00      0.00      6.71  -999.99     6.71      0.0000      0.00 LINEAR  1.6021E+00    -21.25  0.0000E+00      0.00";

// What the general way reads of a row: its kept values and TOTAL gain.
struct Read {
    PatternRow row;
    double total = 0;
};

// The same, or nothing where it would not read the row the quick way: the
// quick way reads a row of the fixed form, but for a field magnitude's
// power beyond 10^22 (the fixed form's range; such a field is read as the
// general way reads it). The values are those the sweep's figures keep.
std::optional<Read> readTheGeneralWay(const std::string& row, bool logTrace) {
    if (row.size() >= kMaskedRow || row.find_first_of("\r\n") != std::string::npos) return std::nullopt;
    const std::string readable = row + std::string(kMaskedRow, 'x');
    PatternRowFields fields;
    if (!splitMaskedRow({readable.data(), row.size()}, fields, 12)) return std::nullopt;
    // The row of the fixed form once its field magnitudes' powers are 0.
    std::string formed = readable;
    for (const std::size_t field : {std::size_t{8}, std::size_t{10}}) {  // E(theta), E(phi)
        const std::string_view word = fields[field];
        if (word.size() < 4 || word[word.size() - 4] != 'E') continue;
        const auto end = static_cast<std::size_t>(word.data() - readable.data()) + word.size();
        formed.replace(end - 2, 2, "00");
    }
    PatternRowFields formedFields;
    FixedRowValues values;
    if (!splitMaskedRow({formed.data(), row.size()}, formedFields, 12) || !readFixedRowValues(formedFields, values))
        return std::nullopt;
    PatternRows out;
    FigureRows figures(out, logTrace, false);
    Read read;
    try {
        read.total = figures.nec2cRow(fields);
    } catch (const ProgramStop&) {
        return std::nullopt;  // a value beyond a float: the table's figures stop
    }
    if (out.rows.size() != 1) return std::nullopt;
    read.row = out.rows.front();
    return read;
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The rows one build takes from `rows` (each ended by a LF, with what may be
// read after them) against the template of `first`, the cache kept across
// calls as the reader keeps it; each taken row checked against the general way.
std::size_t takeAndCheck(const MaskedSplitBuild& build, const RowTemplate& rowTemplate,
                         const std::vector<std::string>& rows, AngleCache& angles, bool logTrace = false) {
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    const std::size_t available = text.size();
    text += std::string(kMaskedRow, 'x');
    std::vector<PatternRow> out(rows.size());
    TemplateRowsTaken taken;
    build.takeTemplate(text.data(), available, rowTemplate, logTrace, angles, out.data(), out.size(), taken);
    std::size_t bytes = 0;
    std::optional<double> largest;
    for (std::size_t r = 0; r < taken.rows; ++r) {
        SCOPED_TRACE("row " + std::to_string(r) + ": \"" + rows[r] + '"');
        const std::optional<Read> read = readTheGeneralWay(rows[r], logTrace);
        EXPECT_TRUE(read.has_value());
        if (!read) continue;
        EXPECT_TRUE(sameBits(out[r].angle, read->row.angle) && sameBits(out[r].secondAngle, read->row.secondAngle) &&
                    sameBits(out[r].vertical, read->row.vertical) &&
                    sameBits(out[r].horizontal, read->row.horizontal))
            << out[r].angle << " " << out[r].secondAngle << " " << out[r].vertical << " " << out[r].horizontal;
        if (!largest || read->total > *largest) largest = read->total;
        bytes += rows[r].size() + 1;
    }
    EXPECT_EQ(taken.bytes, bytes);
    if (largest) {
        EXPECT_TRUE(sameBits(taken.largestTotal, *largest)) << taken.largestTotal << " " << *largest;
    }
    return taken.rows;
}

// kRow with the characters from `at` replaced by `text`.
std::string edited(std::size_t at, const std::string& text) {
    std::string row = kRow;
    row.replace(at, text.size(), text);
    return row;
}

// Where kRow's field magnitudes start: E(theta), E(phi).
constexpr std::size_t kFieldMagnitudes[] = {77, 99};

// kRow with the field magnitude at `at` written with the five digits of
// `mantissa` and the power `power`.
std::string withFieldMagnitude(std::size_t at, int mantissa, int power) {
    char field[32];  // room for any int's digits, which the compiler cannot rule out
    std::snprintf(field, sizeof field, "%d.%04dE%+03d", mantissa / 10000, mantissa % 10000, power);
    return edited(at, field);
}

// `count` copies of kRow with one to three of their characters replaced by
// those a row holds, and others.
std::vector<std::string> randomlyEdited(int count, unsigned seed) {
    const std::string characters = "   0123456789.-+ELINARGHTX\t\r";
    std::mt19937 random(seed);
    std::vector<std::string> rows;
    for (int n = 0; n < count; ++n) {
        std::string row = kRow;
        const int edits = 1 + static_cast<int>(random() % 3);
        for (int e = 0; e < edits; ++e)
            row[random() % row.size()] = characters[random() % characters.size()];
        rows.push_back(row);
    }
    return rows;
}

TEST(RowTemplate, TakesTheRowsOfItsShapeAndLeavesTheRest) {
    const RowTemplate kept = rowTemplate(kRow);
    ASSERT_TRUE(kept.usable);
    struct Case {
        const char* what;
        std::string row;
        bool taken;
    };
    const Case cases[] = {
        {"the row again", kRow, true},
        {"gains of another sign and width", edited(18, "    -12.34  -999.99   -12.34"), true},
        {"the last angles", edited(0, "  180.00    359.00"), true},
        {"another sense", edited(69, " RIGHT"), true},
        {"fields of other powers", edited(77, "1.0000E-12    -21.25  9.9999E+05"), true},
        {"a minus zero angle", edited(12, " -0.00"), true},
        {"no sense", edited(69, "      "), false},
        {"a plus sign", edited(41, "+6.71"), false},
        {"two signs in a gain not read", edited(28, " --999.99"), false},
        {"no digit before the point", edited(41, " -.71"), false},
        {"a total too wide for its column", edited(37, " -1234.56"), false},
        {"an angle starting before its eight characters", edited(8, " -12345.00"), false},
        {"a field beyond 10^22", edited(77, "1.6021E+30"), true},
        {"a field below 10^-22", edited(99, "3.5179E-23"), true},
        {"a field below a float's least", edited(99, "1.0000E-50"), true},
        {"a field beyond a float", edited(77, "1.6021E+39"), false},
        {"E(phi) beyond a float", edited(99, "1.6021E+39"), false},
        {"a field of more decimals", edited(76, "1.60211E+00"), false},
        {"a tab", edited(8, "\t"), false},
        {"a CR", edited(kRow.size() - 1, "\r"), false},
        {"a letter in a number", edited(43, "x"), false},
        {"a word more", kRow + " 1", false},
        {"a character fewer", kRow.substr(0, kRow.size() - 1), false},
        {"a sign in an angle's middle", edited(12, "1-0.00"), false},
    };
    for (const MaskedSplitBuild& build : runnableMaskedSplitBuilds()) {
        SCOPED_TRACE(build.name);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            auto angles = std::make_unique<AngleCache>();
            // The row after one of the template's own: both taken, or the first.
            EXPECT_EQ(takeAndCheck(build, kept, {kRow, c.row}, *angles), c.taken ? 2u : 1u);
        }
    }
}

// A row is taken without its tests where its characters' classes are those
// of the last row taken: a row before any, even one of characters of no
// class at all, is tested; and so is a row that differs from the last in a
// single place, anywhere along the row.
TEST(RowTemplate, OnlyARowOfTheLastTakensClassesGoesUntested) {
    const RowTemplate kept = rowTemplate(kRow);
    ASSERT_TRUE(kept.usable);
    for (const MaskedSplitBuild& build : runnableMaskedSplitBuilds()) {
        SCOPED_TRACE(build.name);
        auto angles = std::make_unique<AngleCache>();
        for (const char none : {'\t', '\0', '\x80'})
            EXPECT_EQ(takeAndCheck(build, kept, {std::string(kRow.size(), none), kRow}, *angles), 0u);
        for (std::size_t at = 0; at < kRow.size(); ++at) {
            SCOPED_TRACE("place " + std::to_string(at));
            std::string tab = kRow, high = kRow, digit = kRow;
            tab[at] = '\t';
            high[at] = static_cast<char>(kRow[at] | 0x80);  // its own character's code, with the top bit
            digit[at] = kRow[at] == ' ' ? '7' : ' ';
            EXPECT_EQ(takeAndCheck(build, kept, {kRow, kRow, tab}, *angles), 2u);
            EXPECT_EQ(takeAndCheck(build, kept, {kRow, kRow, high}, *angles), 2u);
            // Taken or not, as the general way reads it (takeAndCheck).
            takeAndCheck(build, kept, {kRow, kRow, digit}, *angles);
        }
    }
}

// Random edits of a real row (a few of its characters replaced by those a
// row holds, and others): whatever a build takes, the general way takes
// alike; and some edited rows are taken, so that the test says something.
TEST(RowTemplate, RandomEditsAreTakenOnlyWhereTheGeneralWayReadsThemAlike) {
    const RowTemplate kept = rowTemplate(kRow);
    ASSERT_TRUE(kept.usable);
    const std::vector<std::string> rows = randomlyEdited(20000, 20261214);
    for (const MaskedSplitBuild& build : runnableMaskedSplitBuilds()) {
        SCOPED_TRACE(build.name);
        auto angles = std::make_unique<AngleCache>();
        std::size_t taken = 0;
        for (const std::string& row : rows) {
            // Each edited row after the template's own, the cache kept.
            taken += takeAndCheck(build, kept, {kRow, row}, *angles) - 1;
            if (::testing::Test::HasFailure()) return;
        }
        EXPECT_GT(taken, 1000u);
        EXPECT_LT(taken, rows.size());
    }
}

// The TOTAL gains of the rows a template takes: each row one the general
// scan takes too, with the same order, on random edits of a real row and on
// a long table of gains of every width and sign.
TEST(RowTemplate, TotalsScannedByTemplateAreTheGeneralScansOwn) {
    const RowTemplate kept = rowTemplate(kRow);
    ASSERT_TRUE(kept.usable);
    const auto kTotalWidth = static_cast<unsigned>(kClassicPatternFields[4].width());  // the classic column's
    std::vector<std::string> tables;
    for (const std::string& row : randomlyEdited(20000, 20261215)) tables.push_back(kRow + "\n" + row + "\n");
    std::string gains;
    char gain[16];
    for (int i = 0; i < 3000; ++i) {
        std::snprintf(gain, sizeof gain, "%9.2f", (i * 7919 % 199999 - 99999) / 100.0);  // -999.99 to 999.99
        gains += edited(37, gain) + "\n";
    }
    tables.push_back(gains);
    for (const MaskedSplitBuild& build : runnableMaskedSplitBuilds()) {
        SCOPED_TRACE(build.name);
        std::size_t taken = 0;
        for (const std::string& table : tables) {
            const std::string text = table + std::string(kMaskedRow, 'x');
            TwoDecimalColumn byTemplate;
            const std::size_t bytes = build.scanTemplateTotals(text.data(), table.size(), kept, byTemplate);
            // The general scan over the same bytes takes the same rows.
            TwoDecimalColumn general;
            EXPECT_EQ(build.scanColumn(text.data(), bytes, 4, kTotalWidth, general), bytes);
            EXPECT_EQ(byTemplate.rows, general.rows);
            if (general.rows > 0) {
                EXPECT_EQ(byTemplate.largest, general.largest);
            }
            taken += byTemplate.rows;
            if (::testing::Test::HasFailure()) return;
        }
        EXPECT_GT(taken, 20000u + 3000u);  // every template row and the long table, and some edited rows
        EXPECT_LT(taken, 2 * 20000u + 3000u);
    }
}

// A table's angles come round again and again: those read from the cache are
// each row's own, also where many angles share its places, and where the
// characters a cached angle was read from stand in a wider word.
TEST(RowTemplate, AnglesFromTheCacheAreEachRowsOwn) {
    const RowTemplate kept = rowTemplate(kRow);
    ASSERT_TRUE(kept.usable);
    std::vector<std::string> table, runs;
    char angles[32];
    for (int i = 0; i < 6000; ++i) {
        // Theta by 0.25 degrees round and round, phi by 0.01 from -180.
        std::snprintf(angles, sizeof angles, "%8.2f  %8.2f", (i * 25 % 36000) / 100.0, (i % 36000 - 18000) / 100.0);
        table.push_back(edited(0, angles));
        // Phi kept for seven rows at a time, as a sphere's rows keep it.
        std::snprintf(angles, sizeof angles, "%8.2f  %8.2f", (i % 7) * 15.0, (i / 7 % 240) * 1.5 - 180);
        runs.push_back(edited(0, angles));
    }
    for (const MaskedSplitBuild& build : runnableMaskedSplitBuilds()) {
        SCOPED_TRACE(build.name);
        auto cache = std::make_unique<AngleCache>();
        for (int round = 0; round < 2; ++round) EXPECT_EQ(takeAndCheck(build, kept, table, *cache), table.size());
        EXPECT_EQ(takeAndCheck(build, kept, runs, *cache), runs.size());
        // "12345.00" read and kept; then a row whose phi ends in the same
        // eight characters but is "-12345.00" is not taken.
        EXPECT_EQ(takeAndCheck(build, kept, {edited(8, "  12345.00"), edited(8, " -12345.00")}, *cache), 1u);
        // E(theta) left out of a trace of logarithmic scale.
        EXPECT_EQ(takeAndCheck(build, kept, {kRow}, *cache, true), 1u);
    }
}

// The field magnitudes' values, over mantissas and powers of ten, in
// either field (the wide builds work both out at once, each in its own
// lane): each is the float of the correctly rounded value, as the general
// way reads it.
TEST(RowTemplate, FieldMagnitudesAreRoundedAsTheGeneralWayRoundsThem) {
    const RowTemplate kept = rowTemplate(kRow);
    ASSERT_TRUE(kept.usable);
    std::vector<std::string> table;
    for (const std::size_t at : kFieldMagnitudes)
        for (int mantissa = 0; mantissa < 100000; mantissa += 13)
            for (int power = -18; power <= 4; ++power) table.push_back(withFieldMagnitude(at, mantissa, power));
    for (const MaskedSplitBuild& build : runnableMaskedSplitBuilds()) {
        SCOPED_TRACE(build.name);
        auto angles = std::make_unique<AngleCache>();
        EXPECT_EQ(takeAndCheck(build, kept, table, *angles), table.size());
    }
}

// A field beyond a float is left to the general way (which stops the
// table's figures) wherever it stands in a long table (a build reads the
// rows' fields a run of them at a time): the rows before it are taken, with
// the largest gain among them alone, though larger gains follow; so are the
// rows after it, from the next call on. E(theta) beyond a float in a trace
// of logarithmic scale, which keeps no E(theta), ends nothing.
TEST(RowTemplate, AFieldBeyondAFloatEndsTheRowsTakenWhereverItStands) {
    const RowTemplate kept = rowTemplate(kRow);
    ASSERT_TRUE(kept.usable);
    std::vector<std::string> table;
    char gain[16];
    for (int i = 0; i < 300; ++i) {
        std::snprintf(gain, sizeof gain, "%9.2f", i * 0.25 - 20);  // rising: the largest is the last row's
        table.push_back(edited(37, gain));
    }
    for (const MaskedSplitBuild& build : runnableMaskedSplitBuilds()) {
        SCOPED_TRACE(build.name);
        for (const std::size_t at : {0, 1, 2, 3, 62, 63, 64, 65, 127, 128, 129, 200, 299}) {
            for (const std::size_t field : kFieldMagnitudes) {
                SCOPED_TRACE("row " + std::to_string(at) + ", column " + std::to_string(field));
                std::vector<std::string> rows = table;
                rows[at].replace(field, 10, "1.6021E+39");
                auto angles = std::make_unique<AngleCache>();
                EXPECT_EQ(takeAndCheck(build, kept, rows, *angles), at);
                const std::vector<std::string> after(rows.begin() + static_cast<std::ptrdiff_t>(at) + 1, rows.end());
                EXPECT_EQ(takeAndCheck(build, kept, after, *angles), after.size());
                const bool logTrace = true;
                EXPECT_EQ(takeAndCheck(build, kept, rows, *angles, logTrace), field == 77 ? rows.size() : at);
            }
        }
    }
}

// Fields beyond 10^22 but within a float (a null's E(theta) of 3.5E-23,
// say), anywhere in a long table and of every power a float holds (and
// below its least, read as 0), are taken, each with the value the general
// way reads.
TEST(RowTemplate, FieldsBeyondTenToThe22WithinAFloatAreReadAsTheGeneralWayReadsThem) {
    const RowTemplate kept = rowTemplate(kRow);
    ASSERT_TRUE(kept.usable);
    std::vector<std::string> table;
    for (const std::size_t at : kFieldMagnitudes)
        for (int mantissa = 1; mantissa < 100000; mantissa += 997)
            for (int power = -60; power <= 37; ++power) {  // 9.9999E+37 is a float's, 3.5E+38 not
                if (power >= -22 && power <= 22) continue;
                table.push_back(withFieldMagnitude(at, mantissa, power));
                table.push_back(kRow);  // among rows of the fixed form's range
            }
    for (const MaskedSplitBuild& build : runnableMaskedSplitBuilds()) {
        SCOPED_TRACE(build.name);
        for (const bool logTrace : {false, true}) {
            auto angles = std::make_unique<AngleCache>();
            EXPECT_EQ(takeAndCheck(build, kept, table, *angles, logTrace), table.size());
        }
    }
}

// The look-ups by half-byte that the wide builds classify characters by
// give each character's own classes, whatever its byte.
TEST(RowTemplate, HalfByteTablesGiveEachCharactersClasses) {
    for (int c = 0; c < 256; ++c) {
        const std::uint8_t looked = c < 128 ? kClassTables.byLow[c & 0x0F] & kClassTables.byHigh[c >> 4] : 0;
        EXPECT_EQ(looked, characterClass(static_cast<char>(c))) << c;
        for (int lane = 1; lane < 4; ++lane)
            EXPECT_EQ(kClassTables.byLow[16 * lane + (c & 0x0F)], kClassTables.byLow[c & 0x0F]);
    }
}

TEST(RowTemplate, OnlyRowsOfNec2csShapeMakeOne) {
    EXPECT_TRUE(rowTemplate(kRow).usable);
    EXPECT_TRUE(rowTemplate(kRow + "     ").usable);            // blanks after the last word
    EXPECT_FALSE(rowTemplate(edited(69, "      ")).usable);       // no sense
    EXPECT_FALSE(rowTemplate(edited(37, "      6.7")).usable);    // a total of one decimal
    EXPECT_FALSE(rowTemplate(edited(77, "  1.60E+00")).usable);   // a field of two decimals
    EXPECT_FALSE(rowTemplate(edited(0, "4.00    ")).usable);      // an angle standing left
    EXPECT_FALSE(rowTemplate(std::string(10, ' ') + kRow).usable);  // too long to be held whole
    EXPECT_FALSE(rowTemplate("    4.00      0.00").usable);
}

}  // namespace
}  // namespace kelvane::testing
