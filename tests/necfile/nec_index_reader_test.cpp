// The index of a whole NEC output file: frequency blocks, their impedances
// and currents, every pattern table, the results, and stepping through them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "console/program_stop.h"
#include "console/rounding.h"
#include "console/typed_answers.h"
#include "necfile/fixed_columns.h"
#include "necfile/nec_line_reader.h"
#include "nec2c_pairs.h"
#include "nec_file_builder.h"
#include "../support/in_own_directory.h"
#include "necfile/nec_index_reader.h"
#include "necfile/nec_landmarks.h"
#include "necfile/shown_result.h"
#include "necfile/wire_rows.h"
#include "records/stop_message_line.h"
#include "wireview/wire_model.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

NecIndex indexOf(const fs::path& path, const std::string& traceSelect = "vp") {
    AppState state;
    state.fileName = path.string();
    return readNecIndex(state.fileName, state, traceSelect);
}

fs::path fixture(const std::string& name) { return fs::path(KELVANE_FIXTURES) / name; }

// Result `number`'s rows as the screens get them, read from the file.
std::vector<PatternRow> rowsOf(const NecIndex& index, int number) {
    return readResultRows(index, number, "TEST.OUT").rows;
}

// Each result's rows, as the index counted them and as they were read.
std::vector<int> rowCounts(const NecIndex& index) {
    std::vector<int> counts;
    for (int r = 1; r <= index.resultCount(); ++r) {
        const StoredPattern* pattern = index.patternOf(r);
        const int counted = pattern ? static_cast<int>(pattern->rowCount) : 0;
        EXPECT_EQ(static_cast<int>(rowsOf(index, r).size()), counted) << "result " << r;
        counts.push_back(counted);
    }
    return counts;
}

TEST(NecIndex, FindsEveryFrequencyAndTableOfRealFiles) {
    struct Case {
        const char* file;
        std::size_t blocks;
        std::vector<int> rows;  // each result's pattern rows, 0 for none
        const char* firstFrequency;
        const char* lastFrequency;
    };
    const std::vector<Case> cases = {
        // Classic layout: each frequency's table follows its currents.
        {"invvee_sweep.out", 3, {92, 92, 92}, "FREQUENCY= 7.0000E+00 MHZ", "FREQUENCY= 7.2000E+00 MHZ"},
        {"nec2c_invvee_sweep.out", 3, {92, 92, 92}, "FREQUENCY : 7.0000E+00 MHz", "FREQUENCY : 7.2000E+00 MHz"},
        // The last table runs straight into the next card's echo.
        {"nec2c_sweep_dipole.out", 15, std::vector<int>(15, 73), "FREQUENCY : 1.3800E+01 MHz",
         "FREQUENCY : 1.4500E+01 MHz"},
        {"nec2c_vert_zsweep.out", 25, std::vector<int>(25, 0), "FREQUENCY : 6.5000E+00 MHz",
         "FREQUENCY : 7.7000E+00 MHz"},
        // Two RP cards: two results of the one frequency.
        {"nec2c_loop_tworp.out", 1, {46, 121}, "FREQUENCY : 1.4150E+01 MHz", "FREQUENCY : 1.4150E+01 MHz"},
        {"nec2c_yagi2_sphere3.out", 1, {7381}, "FREQUENCY : 2.8400E+01 MHz", "FREQUENCY : 2.8400E+01 MHz"},
        {"yagi5_near3000.out", 1, {2912}, "FREQUENCY= 1.4400E+02 MHZ", "FREQUENCY= 1.4400E+02 MHZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const NecIndex index = indexOf(fixture(c.file));
        ASSERT_EQ(index.blocks.size(), c.blocks);
        EXPECT_EQ(rowCounts(index), c.rows);
        EXPECT_EQ(index.blocks.front().frequencyText, c.firstFrequency);
        EXPECT_EQ(index.blocks.back().frequencyText, c.lastFrequency);
        // The number alone, as either layout writes it: ten characters before " MHZ".
        const std::string last = c.lastFrequency;
        EXPECT_EQ(index.blocks.back().frequencyNumber, last.substr(last.size() - 14, 10));
        for (const FrequencyBlock& block : index.blocks) {
            EXPECT_TRUE(block.hasImpedance);
            EXPECT_EQ(block.currents.size(), index.segments.size());
        }
        EXPECT_TRUE(index.hasWires);
    }
}

TEST(NecIndex, TheFrequencyNumberIsTheWordAfterTheMark) {
    struct Case {
        const char* text;
        const char* number;
    };
    for (const Case& c : {Case{"FREQUENCY= 1.4000E+01 MHZ", "1.4000E+01"}, Case{"FREQUENCY : 1.4500E+01 MHz", "1.4500E+01"},
                          Case{"FREQUENCY=7.1  MHZ", "7.1"}, Case{"FREQUENCY=   ", ""}, Case{"FREQUENCY 7 MHZ", ""}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(frequencyNumber(c.text), c.number);
    }
}

TEST(NecIndex, BothLayoutsGiveTheSameTablesAndCurrents) {
    for (const EnginePair& pair : enginePairs()) {
        SCOPED_TRACE(pair.deck);
        const NecIndex classic = indexOf(pair.classic), nec2c = indexOf(pair.nec2c);
        ASSERT_EQ(rowCounts(classic), rowCounts(nec2c));
        ASSERT_EQ(classic.blocks.size(), nec2c.blocks.size());
        for (int r = 1; r <= classic.resultCount(); ++r) {
            const std::vector<PatternRow> a = rowsOf(classic, r);
            const std::vector<PatternRow> b = rowsOf(nec2c, r);
            for (std::size_t i = 0; i < a.size(); i += 7) {
                EXPECT_EQ(a[i].angle, b[i].angle);
                EXPECT_EQ(a[i].secondAngle, b[i].secondAngle);
                EXPECT_NEAR(a[i].vertical, b[i].vertical, 1e-3 * (1 + a[i].vertical));
            }
            EXPECT_NEAR(classic.patternOf(r)->peakTotalGain, nec2c.patternOf(r)->peakTotalGain, 0.015);
        }
        for (std::size_t b = 0; b < classic.blocks.size(); ++b) {
            ASSERT_EQ(classic.blocks[b].currents.size(), nec2c.blocks[b].currents.size());
            for (std::size_t s = 0; s < classic.blocks[b].currents.size(); s += 5)
                EXPECT_NEAR(classic.blocks[b].currents[s].magnitude, nec2c.blocks[b].currents[s].magnitude,
                            1e-3 * classic.blocks[b].currents[s].magnitude + 1e-9);
        }
    }
}

// nec2c's pattern rows are read straight from their fields; read through
// the classic-column translation line by line, they must give the same floats.
TEST(NecIndex, Nec2cRowsReadDirectlyEqualTheTranslatedColumns) {
    for (const char* name : {"nec2c_sweep_dipole.out", "nec2c_loop_tworp.out", "nec2c_yagi3_hcut.out",
                             "nec2c_dipole_3d.out", "nec2c_invvee_sweep.out"}) {
        SCOPED_TRACE(name);
        std::vector<PatternRow> translated;
        NecLineReader lines(fixture(name).string(), "test", name);
        bool inTable = false;
        while (!lines.atEnd()) {
            const std::string& line = lines.readLine();
            if (columns(line, 1, 9).find("DEGREES") != std::string::npos) {
                inTable = true;
            } else if (inTable && (line.find_first_not_of(' ') == std::string::npos ||
                                   line.find("***** DATA CARD") != std::string::npos)) {
                inTable = false;
            } else if (inTable) {
                const auto field = [&](int first, int last) {
                    return toStored(parseNumber(columnView(line, first, last)));
                };
                translated.push_back({field(1, 9), field(10, 17), field(75, 89), field(100, 113)});
            }
        }
        std::vector<PatternRow> direct;
        const NecIndex index = indexOf(fixture(name));
        for (int r = 1; r <= index.resultCount(); ++r)
            for (const PatternRow& row : rowsOf(index, r)) direct.push_back(row);
        ASSERT_EQ(direct.size(), translated.size());
        for (std::size_t i = 0; i < direct.size(); ++i) {
            ASSERT_EQ(direct[i].angle, translated[i].angle) << i;
            ASSERT_EQ(direct[i].secondAngle, translated[i].secondAngle) << i;
            ASSERT_EQ(direct[i].vertical, translated[i].vertical) << i;
            ASSERT_EQ(direct[i].horizontal, translated[i].horizontal) << i;
        }
    }
}

// The segmentation table read line by line through the classic-column
// translation, as the wire view read it before: each row's values, and the
// lines of the table that are no row.
struct TranslatedSegments {
    std::vector<SegmentRow> rows;
    std::size_t passedOver = 0;
};

TranslatedSegments translatedSegments(const fs::path& path) {
    TranslatedSegments read;
    NecLineReader lines(path.string(), "test", "TEST.OUT");
    while (!lines.atEnd() && !isSegmentationHeading(lines.readLine())) {
    }
    for (int i = 0; i < kLinesAfterSegmentationHeading && !lines.atEnd(); ++i) lines.readLine();
    while (!lines.atEnd()) {
        const std::string& line = lines.readLine();
        if (line.empty()) break;
        if (isSegmentationRow(line)) read.rows.push_back(segmentRow(line, "TEST.OUT"));
        else ++read.passedOver;
    }
    return read;
}

void expectSameSegments(const std::vector<SegmentRow>& direct, const std::vector<SegmentRow>& translated) {
    ASSERT_EQ(direct.size(), translated.size());
    for (std::size_t i = 0; i < direct.size(); ++i) {
        SCOPED_TRACE("segment " + std::to_string(i + 1));
        EXPECT_EQ(direct[i].tag, translated[i].tag);
        const float a[] = {direct[i].x, direct[i].y, direct[i].z, direct[i].length,
                           direct[i].alpha, direct[i].beta, direct[i].radius};
        const float b[] = {translated[i].x, translated[i].y, translated[i].z, translated[i].length,
                           translated[i].alpha, translated[i].beta, translated[i].radius};
        EXPECT_EQ(std::memcmp(a, b, sizeof a), 0);
    }
}

// nec2c's segmentation rows are read straight from their words where each
// fits its classic field; the index and the wire view must keep the values
// the translated columns give, on every nec2c file.
TEST(NecIndex, Nec2cSegmentRowsReadDirectlyEqualTheTranslatedColumns) {
    std::size_t files = 0, wireFiles = 0;
    for (const auto& entry : fs::directory_iterator(KELVANE_FIXTURES)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("nec2c_", 0) != 0 || entry.path().extension() != ".out") continue;
        SCOPED_TRACE(name);
        const TranslatedSegments translated = translatedSegments(entry.path());
        if (translated.rows.empty()) continue;
        // Each reads only a file with what it needs: the index a frequency
        // block, the wire view a currents table after the excitation card
        // (a file the engine stopped early may have neither).
        const auto readable = [](const auto& read) {
            try {
                return std::optional(read());
            } catch (const ProgramStop&) {
                return decltype(std::optional(read()))();
            }
        };
        if (const auto index = readable([&] { return indexOf(entry.path()); })) {
            ++files;
            expectSameSegments(index->segments, translated.rows);
        }
        if (const auto wires = readable([&] { return readWireRows(entry.path().string(), "TEST.OUT"); })) {
            ++wireFiles;
            expectSameSegments(wires->segments, translated.rows);
        }
    }
    EXPECT_GE(files, 20u);
    EXPECT_GE(wireFiles, 20u);
}

TEST(NecIndex, EachFrequencyKeepsItsOwnFigures) {
    const NecIndex index = indexOf(fixture("invvee_sweep.out"));
    // Read off the file: the third frequency's impedance line and first row.
    const FrequencyBlock& third = index.blocks[2];
    EXPECT_EQ(third.frequencyText2, "WAVELENGTH= 4.1638E+01 METERS");
    EXPECT_NE(third.impedanceRe, index.blocks[0].impedanceRe);
    EXPECT_NE(third.currents[0].magnitude, index.blocks[0].currents[0].magnitude);
    EXPECT_EQ(index.blocks[0].patterns[0].peakTotalGain, 6.73);
    const PatternRows first = readResultRows(index, 1, "INVVEE.OUT");
    EXPECT_EQ(first.rows[0].vertical, 1.60596f);
    EXPECT_EQ(first.peakGain, 6.73f);
}

// Trimmed, as the sweep reads the fields.
std::string trimmedField(const std::string& text) {
    const std::size_t from = text.find_first_not_of(' ');
    return from == std::string::npos ? "" : text.substr(from, text.find_last_not_of(' ') - from + 1);
}

TEST(NecIndex, EveryFrequencyKeepsEverySourcesImpedance) {
    // A classic file with a second source's row put after the first one's:
    // a negative resistance keeps its sign in column 61.
    std::ifstream in(fixture("invvee_sweep.out"));
    std::string classic((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string firstRow = "     1     1 1.00000E+00 0.00000E+00 1.82677E-02-6.62880E-03 4.83720E+01 1.75527E+01";
    const std::size_t row = classic.find(firstRow);
    ASSERT_NE(row, std::string::npos);
    const std::size_t rowEnd = classic.find('\n', row) + 1;
    classic.insert(rowEnd, "     3    12 1.00000E+00 0.00000E+00 1.82677E-02-6.62880E-03-1.25000E+01-3.50000E+02\n");
    const fs::path twoSources = fs::path(::testing::TempDir()) / "two_sources.out";
    std::ofstream(twoSources) << classic;

    struct Source {
        int tag, segment;
        const char *re, *im;
    };
    struct Case {
        fs::path file;
        std::size_t block;
        std::vector<Source> sources;  // read off the file
    };
    for (const Case& c : {
             Case{fixture("nec2c_phased_pair.out"), 0,
                  {{1, 1, "1.3168E+01", "-1.4029E+01"}, {2, 10, "2.0937E+01", "6.3648E+00"}}},
             Case{fixture("nec2c_phased_pair.out"), 5,
                  {{1, 1, "3.3585E+01", "2.9797E+01"}, {2, 10, "8.0909E+01", "1.0714E+02"}}},
             Case{fixture("nec2c_invvee26_sweep.out"), 25, {{1, 1, "5.7661E+01", "5.9660E+01"}}},
             Case{twoSources, 0, {{1, 1, "4.83720E+01", "1.75527E+01"}, {3, 12, "-1.25000E+01", "-3.50000E+02"}}},
             Case{twoSources, 1, {{1, 1, "5.14965E+01", "3.87692E+01"}}},
         }) {
        SCOPED_TRACE(c.file.filename().string() + " block " + std::to_string(c.block));
        const NecIndex index = indexOf(c.file);
        const FrequencyBlock& block = index.blocks.at(c.block);
        ASSERT_EQ(block.sources.size(), c.sources.size());
        for (std::size_t i = 0; i < c.sources.size(); ++i) {
            EXPECT_EQ(block.sources[i].tag, c.sources[i].tag) << i;
            EXPECT_EQ(block.sources[i].segment, c.sources[i].segment) << i;
            EXPECT_EQ(trimmedField(block.sources[i].re), c.sources[i].re) << i;
            EXPECT_EQ(trimmedField(block.sources[i].im), c.sources[i].im) << i;
        }
        // The first source is the block's own impedance.
        EXPECT_EQ(trimmedField(block.impedanceRe), c.sources[0].re);
        EXPECT_EQ(index.sourceCount(), c.file == fixture("nec2c_invvee26_sweep.out") ? 1 : 2);
    }
}

TEST(NecIndex, TheFirstSourcesVoltageIsKeptAsTheFileWritesIt) {
    struct Case {
        const char* file;
        const char* re;
        const char* im;
    };
    // Read off each file's antenna input parameters row.
    for (const Case& c : {Case{"yagi5_near3000.out", "1.00000E+00", "0.00000E+00"},
                          Case{"nec2c_yagi5_near3000.out", "1.0000E+00", "0.0000E+00"},
                          Case{"nec2c_bent_one_tag.out", "2.0000E+00", "0.0000E+00"}}) {
        const NecIndex index = indexOf(fixture(c.file));
        EXPECT_EQ(index.blocks[0].voltageRe, c.re) << c.file;
        EXPECT_EQ(index.blocks[0].voltageIm, c.im) << c.file;
    }
}

TEST(NecIndex, TheWireModelFromTheIndexIsTheOneReadFromTheFile) {
    for (const char* name : {"grid_plate.out", "nec2c_grid_plate.out", "invvee_sweep.out"}) {
        SCOPED_TRACE(name);
        const NecIndex index = indexOf(fixture(name));
        ASSERT_TRUE(hasWiresOf(index, index.blocks[0]));
        const WireModel fromIndex = wireModelFromIndex(index, index.blocks[0], "X.OUT");
        const WireModel fromFile = readWireModel(fixture(name).string(), "X.OUT");
        ASSERT_EQ(fromIndex.segmentCount, fromFile.segmentCount);
        EXPECT_EQ(fromIndex.firstEndReachSquared, fromFile.firstEndReachSquared);
        for (std::size_t i = 0; i < fromFile.segments.size(); ++i) {
            EXPECT_EQ(fromIndex.segments[i].end2Z, fromFile.segments[i].end2Z);
            EXPECT_EQ(fromIndex.segments[i].tag, fromFile.segments[i].tag);
            EXPECT_EQ(fromIndex.segments[i].currentMagnitude, fromFile.segments[i].currentMagnitude);
            EXPECT_EQ(fromIndex.segments[i].currentPhase, fromFile.segments[i].currentPhase);
        }
    }
}

TEST(NecIndex, ShowingAResultSetsTheStateAndTableItsOwn) {
    const NecIndex index = indexOf(fixture("nec2c_loop_tworp.out"));
    AppState state;
    PatternTable table;
    showResult(index, 2, state.fileName, state, table);
    EXPECT_EQ(state.nextRow, 122);
    EXPECT_EQ(state.tableSize, 3000);
    EXPECT_EQ(table.at(PatternTable::kAngle, 1), 60.0f);   // the azimuth cut at theta 60
    EXPECT_EQ(table.at(PatternTable::kSecondAngle, 121), 360.0f);
    EXPECT_EQ(state.firstAngle, 60.0f);
    EXPECT_EQ(state.frequencyText, "FREQUENCY : 1.4150E+01 MHz");

    // A grown table, then a short one: the rows of the first do not linger.
    const NecIndex sphere = indexOf(fixture("nec2c_yagi2_sphere3.out"));
    showResult(sphere, 1, state.fileName, state, table);
    EXPECT_EQ(state.tableSize, 7381);
    EXPECT_EQ(table.rows(), 7381);
    showResult(index, 1, state.fileName, state, table);
    EXPECT_EQ(table.rows(), 3000);
    EXPECT_EQ(state.nextRow, 47);
    EXPECT_EQ(table.at(PatternTable::kVertical, 47), 0.0f);

    // A result without a pattern: its texts and an empty table.
    const NecIndex impedances = indexOf(fixture("nec2c_vert_zsweep.out"));
    showResult(impedances, 25, state.fileName, state, table);
    EXPECT_EQ(state.frequencyText, "FREQUENCY : 7.7000E+00 MHz");
    EXPECT_EQ(state.nextRow, 1);
    EXPECT_EQ(state.peakGain, -999.999f);
    EXPECT_EQ(table.at(PatternTable::kVertical, 1), 0.0f);
}

TEST(NecIndex, SteppingStopsAtEitherEnd) {
    const NecIndex index = indexOf(fixture("invvee_sweep.out"));
    AppState state;
    PatternTable table;
    int shown = 1;
    showResult(index, shown, state.fileName, state, table);
    struct Step {
        int step;
        ResultStep outcome;
        int shownAfter;
        const char* frequency;
    };
    for (const Step& s : {Step{-1, ResultStep::None, 1, "FREQUENCY= 7.0000E+00 MHZ"},
                          Step{+1, ResultStep::Shown, 2, "FREQUENCY= 7.1000E+00 MHZ"},
                          Step{+1, ResultStep::Shown, 3, "FREQUENCY= 7.2000E+00 MHZ"},
                          Step{+1, ResultStep::None, 3, "FREQUENCY= 7.2000E+00 MHZ"},
                          Step{-1, ResultStep::Shown, 2, "FREQUENCY= 7.1000E+00 MHZ"}}) {
        EXPECT_EQ(stepResult(index, shown, s.step, state.fileName, state, table), s.outcome);
        EXPECT_EQ(shown, s.shownAfter);
        EXPECT_EQ(state.frequencyText, s.frequency);
    }
}

TEST(NecIndex, ALaterTableBelongsToTheLastFrequencyAndItsTotalGainIsKept) {
    // A sweep of two frequencies, then a second pattern after the last.
    NecFileParts parts;
    parts.patternLines = {patternLine(0, 0, 1, 1, 1)};
    std::string one = necFile(parts);
    std::string text = one + "\n" + one;
    text.replace(text.rfind("1.4200E+01"), 10, "1.4300E+01");
    text += "\n" + std::string(48, ' ') + "- - - RADIATION PATTERNS - - -\n DEGREES  DEGREES\n" +
            patternLine(5, 0, 2, 3, 4) + "\n" + patternLine(10, 0, 2, 3, 4) + "\n";
    const fs::path path = fs::temp_directory_path() / "kelvane-index-later.out";
    std::ofstream(path, std::ios::binary) << text;
    const NecIndex index = indexOf(path);
    ASSERT_EQ(index.blocks.size(), 2u);
    EXPECT_EQ(rowCounts(index), (std::vector<int>{1, 1, 2}));
    fs::remove(path);
    EXPECT_EQ(index.results[2].block, 1u);
    EXPECT_EQ(index.blockOf(3).frequencyText, "FREQUENCY= 1.4300E+01 MHZ");
}

TEST(NecIndex, AFileNeedingTooMuchMemoryIsRefused) {
    AppState state;
    state.fileName = fixture("nec2c_yagi2_sphere3.out").string();
    // 7381 rows of 16 bytes do not fit in 100 KB.
    try {
        readNecIndex(state.fileName, state, "vp", 100 * 1024);
        FAIL() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.message(), "Memoria esaurita");
        EXPECT_EQ(stop.operation(), "loadPatternFile");
        EXPECT_NE(stop.reason().find("MB"), std::string::npos);
        // Stopped inside the first table: the file lacks nothing the advice could name.
        EXPECT_EQ(stop.cause(), StopCause::Unknown);
    }
    EXPECT_NO_THROW(readNecIndex(state.fileName, state, "vp", 200 * 1024));
    EXPECT_THROW(readNecIndex(state.fileName, state, "vp", 100 * 1024, 1), ProgramStop);  // its rows read with the index
    // With no table to show, the index keeps each table's place and peak
    // only: a table of any length fits.
    const NecIndex placesOnly = readNecIndex(state.fileName, state, "vp", 100 * 1024, kNoResultShown);
    EXPECT_EQ(placesOnly.patternOf(1)->rowCount, 7381u);
    EXPECT_FALSE(placesOnly.patternOf(1)->kept.has_value());
}

// A copy of a fixture, or a file made here, in a folder of the test's own.
class NecIndexFile : public InOwnDirectory {
protected:
    fs::path write(const std::string& text, const std::string& name = "TEST.OUT") const {
        std::ofstream(directory() / name, std::ios::binary) << text;
        return directory() / name;
    }
    static std::string contentOf(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// A real file cut short before each landmark of its first frequency block:
// the stop says what the block lacks, whether the reading stopped inside it
// or found the block wanting at the file's end.
TEST_F(NecIndexFile, AStopSaysWhatTheFirstFrequencyBlockLacks) {
    const std::string whole = contentOf(fixture("nec2c_loop_tworp.out"));
    // The file up to the line holding `text`, and `more` lines of it on.
    const auto cutAt = [&whole](const std::string& text, int more) {
        const std::size_t found = whole.find(text);
        EXPECT_NE(found, std::string::npos) << text;
        std::size_t at = whole.rfind('\n', found) + 1;
        for (int i = 0; i < more; ++i) at = whole.find('\n', at) + 1;
        return whole.substr(0, at);
    };
    struct Case {
        const char* name;
        std::string text;
        StopCause cause;
    };
    const std::vector<Case> cases = {
        {"no frequency block", cutAt("--------- FREQUENCY", 0), StopCause::NoFrequency},
        {"ends at the frequency line", cutAt("FREQUENCY : ", 1), StopCause::NoImpedance},
        {"no input parameters", cutAt("ANTENNA INPUT PARAMETERS", 0), StopCause::NoImpedance},
        {"ends inside the currents table's heading", cutAt("CURRENTS AND LOCATION", 2), StopCause::NoPatternTable},
        // No frequency line where the engines read write it: the banner
        // tells another engine's output from a deck that computed nothing.
        {"another engine's banner", [&] {
             std::string other = whole;
             other.replace(other.find("(nec2c)"), 7, "(NEC-4.2)");
             return other;
         }(), StopCause::OtherEngine},
        {"a MININEC heading", "\n   MININEC: MINI NUMERICAL ELECTROMAGNETICS CODE\n FREQ = 14.2 MHZ\n", StopCause::OtherEngine},
        {"the classic banner", [] {
             const std::string classic = contentOf(fixture("invvee_sweep.out"));
             return classic.substr(0, classic.find("FREQUENCY"));
         }(), StopCause::NoFrequency},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppState state;
        state.fileName = write(c.text).string();
        try {
            readNecIndex(state.fileName, state, "vp");
            ADD_FAILURE() << "no stop";
        } catch (const ProgramStop& stop) {
            EXPECT_EQ(stop.message(), kInputPastEnd);
            EXPECT_EQ(stop.operation(), "loadPatternFile");
            EXPECT_EQ(stop.cause(), c.cause);
        }
    }
}

// Two frequencies of one row each, the second's gain beyond the 32-bit range.
std::string sweepWithABadSecondTable() {
    NecFileParts parts;
    parts.patternLines = {patternLine(0, 0, 1, 1, 1)};
    const std::string one = necFile(parts);
    std::string second = one;
    second.replace(second.find("1.4200E+01"), 10, "1.4300E+01");
    std::string bad = patternLine(0, 0, 1, 1, 1);
    bad.replace(17, 11, "    1.0E+39");
    second.replace(second.find(patternLine(0, 0, 1, 1, 1)), bad.size(), bad);
    return one + "\n" + second + "\n";
}

TEST_F(NecIndexFile, ATableWithANumberBeyondItsRangeStopsOnlyWhenItIsShown) {
    const fs::path path = write(sweepWithABadSecondTable());
    AppState state;
    state.fileName = path.string();
    state.typedFileName = "test.out";
    const NecIndex index = readNecIndex(state.fileName, state, "vp");
    ASSERT_EQ(index.resultCount(), 2);
    PatternTable table;
    int shown = 1;
    showResult(index, shown, state.fileName, state, table);

    // Stepping to it: refused, the first result still shown, the stop saying why.
    try {
        stepResult(index, shown, +1, state.fileName, state, table);
        ADD_FAILURE() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stopMessageLine(stop, state), "Overflow in loadPatternFile, file test.out");
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(state.frequencyText, "FREQUENCY= 1.4200E+01 MHZ");
    EXPECT_EQ(state.nextRow, 2);

    // Asked for at the start: the program stops, as for any table it cannot read.
    AppState start;
    start.fileName = path.string();
    try {
        readIndexAndShow(start.fileName, start, "vp", 2, [](int) { return 2; }, shown, table);
        ADD_FAILURE() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.message(), "Overflow");
        EXPECT_EQ(stop.operation(), "loadPatternFile");
        EXPECT_EQ(stop.fileName(), path.string());
    }
}

TEST_F(NecIndexFile, AFileChangedSinceItWasIndexedIsReadAgainNotTrusted) {
    const std::string original = contentOf(fixture("nec2c_loop_tworp.out"));
    const fs::path path = write(original);
    const NecIndex index = indexOf(path);
    ASSERT_EQ(index.resultCount(), 2);

    // Rewritten with more lines before the tables: the places are wrong now.
    const std::size_t lineStart = original.find('\n', 200) + 1;
    const std::string longer = original.substr(0, lineStart) + std::string(500, ' ') + "\n" + original.substr(lineStart);
    write(longer);
    EXPECT_THROW(readResultRows(index, 2, "TEST.OUT"), IndexedFileChanged);
    AppState state;
    PatternTable table;
    int shown = 1;
    EXPECT_EQ(stepResult(index, shown, +1, state.fileName, state, table), ResultStep::FileChanged);
    EXPECT_EQ(shown, 2);  // the result asked for, shown once the file is read again

    // Read again, it gives the same tables as before.
    state.fileName = path.string();
    const NecIndex again = readIndexAndShow(state.fileName, state, "vp", 2, [](int) { return 2; }, shown, table);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(state.nextRow, 122);
    EXPECT_EQ(rowsOf(again, 2).size(), 121u);
}

// A copy that keeps the size and puts the old modification time back (as
// cp -p does) is another file all the same: its rows are not read by the
// old places.
TEST_F(NecIndexFile, ACopyWithTheOldSizeAndTimeIsNotTakenForTheFileIndexed) {
    const std::string original = contentOf(fixture("nec2c_loop_tworp.out"));
    const fs::path path = write(original);
    const NecIndex index = indexOf(path);
    ASSERT_EQ(index.resultCount(), 2);
    const fs::file_time_type modified = fs::last_write_time(path);

    // The same length, the second table's first gain changed; the time set back.
    std::string copy = original;
    const std::size_t heading = copy.find("DEGREES", copy.find("DEGREES") + 1);
    const std::size_t digit = copy.find_first_of("123456789", copy.find('\n', copy.find('\n', heading) + 1));
    copy[digit] = copy[digit] == '9' ? '8' : static_cast<char>(copy[digit] + 1);
    ASSERT_EQ(copy.size(), original.size());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the change time moves on
    write(copy);
    fs::last_write_time(path, modified);
    ASSERT_EQ(fs::last_write_time(path), modified);
    EXPECT_THROW(readResultRows(index, 2, "TEST.OUT"), IndexedFileChanged);
}

// Every ending of a line: the rows read from their place are those of the
// file with LF endings.
// A number too wide for its classic field is fitted into it, and a stray
// line inside the table is no row: the rows around them are read the quick
// way, those two as the translated columns have them.
TEST_F(NecIndexFile, ASegmentRowTooWideForItsColumnsIsReadAsTheirTranslationHasIt) {
    std::string text = contentOf(fixture("nec2c_dipole_3d.out"));
    const std::string row3 = "     3    0.0000   -3.8324    0.0000    0.4790";
    const std::size_t at = text.find(row3);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, row3.size(), "     3    0.0000   -3.83241234567    0.0000    0.4790");
    const std::size_t row5 = text.find("\n     5    0.0000");
    ASSERT_NE(row5, std::string::npos);
    text.insert(row5 + 1, "   A STRAY LINE\n");
    const fs::path path = write(text);
    const TranslatedSegments translated = translatedSegments(path);
    EXPECT_EQ(translated.passedOver, 1u);
    AppState state;
    state.fileName = path.string();
    const NecIndex index = readNecIndex(state.fileName, state, "vp");
    expectSameSegments(index.segments, translated.rows);
    EXPECT_EQ(state.wireLinesPassedOver, 1u);
    EXPECT_FLOAT_EQ(index.segments[2].y, -3.832412f);
    expectSameSegments(readWireRows(path.string(), "TEST.OUT").segments, translated.rows);
}

TEST_F(NecIndexFile, EveryLineEndingGivesTheSameRows) {
    for (const char* name : {"nec2c_loop_tworp.out", "invvee_sweep.out"}) {
        SCOPED_TRACE(name);
        const std::string text = contentOf(fixture(name));
        const NecIndex plain = indexOf(fixture(name));
        for (const char* ending : {"\r\n", "\r"}) {
            std::string changed;
            for (char c : text) c == '\n' ? changed += ending : changed += c;
            const NecIndex index = indexOf(write(changed));
            ASSERT_EQ(rowCounts(index), rowCounts(plain));
            for (int r = 1; r <= index.resultCount(); ++r) {
                const std::vector<PatternRow> a = rowsOf(index, r), b = rowsOf(plain, r);
                for (std::size_t i = 0; i < a.size(); ++i) {
                    ASSERT_EQ(a[i].angle, b[i].angle) << r << " " << i;
                    ASSERT_EQ(a[i].vertical, b[i].vertical) << r << " " << i;
                }
            }
        }
    }
}

// Only the line right before a pattern heading says its gains are those of
// the polarisation ellipse's axes: a line between (of blanks, or empty)
// leaves them the usual vertical and horizontal ones.
TEST_F(NecIndexFile, OnlyTheLineRightBeforeTheTableNamesItsAxisGains) {
    const std::string text = contentOf(fixture("nec2c_yagi2_axes.out"));
    const std::size_t names = text.find("  THETA      PHI       MAJOR");
    ASSERT_NE(names, std::string::npos);
    const std::size_t units = text.find('\n', names) + 1;
    EXPECT_TRUE(indexOf(write(text)).patternOf(1)->axisGains);
    for (const std::string between : {"\n", "      \n"}) {
        SCOPED_TRACE(::testing::PrintToString(between));
        std::string changed = text;
        changed.insert(units, between);
        const NecIndex index = indexOf(write(changed));
        ASSERT_EQ(index.resultCount(), indexOf(write(text)).resultCount());
        EXPECT_FALSE(index.patternOf(1)->axisGains);
    }
}

// A pattern heading that nec2c's translation held back with other lines (a
// damaged file): its rows cannot be read again from a place alone, so they
// are read with the index, and shown without the file.
TEST_F(NecIndexFile, ATableThatCannotBeFoundAgainIsKeptWithTheIndex) {
    std::string text = contentOf(fixture("nec2c_loop_tworp.out"));
    const std::string heading = "---------- RADIATION PATTERNS -----------";
    text.replace(text.find(heading), heading.size(), "---------- SEGMENTATION DATA ----------");
    const fs::path path = write(text);
    const NecIndex index = indexOf(path);
    ASSERT_EQ(index.resultCount(), 2);
    ASSERT_TRUE(index.patternOf(1)->kept.has_value());
    EXPECT_EQ(index.patternOf(1)->rowCount, 46u);
    EXPECT_FALSE(index.patternOf(2)->kept.has_value());
    const std::vector<PatternRow> rows = rowsOf(index, 1);
    ASSERT_EQ(rows.size(), 46u);
    fs::remove(path);
    const std::vector<PatternRow> withoutTheFile = rowsOf(index, 1);
    ASSERT_EQ(withoutTheFile.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(withoutTheFile[i].vertical, rows[i].vertical);
    EXPECT_THROW(rowsOf(index, 2), ProgramStop);  // the other is read from the file, which is gone
}

// nec2c's rows with a word that is no number, and lines inside a table that
// are no rows: nothing is read from columns that do not hold the row's
// numbers, the rows after them are rows, and what has no number is absent.
// The dipole's table: 703 rows, peak TOTAL gain 2.12 dBi (rows at theta 90),
// its first row theta 0, phi 0 with E(theta) 0 and E(phi) 0.7878 V/m.
TEST_F(NecIndexFile, Nec2cRowsWithNoNumbersAreNeverReadAsMadeUpNumbers) {
    const std::string original = contentOf(fixture("nec2c_dipole_3d.out"));
    const std::string firstRow =
        "    0.00      0.00   -999.99     2.12     2.12      0.0000     90.00 LINEAR  0.0000E+00      0.00  "
        "7.8780E-01    -70.37";
    ASSERT_NE(original.find(firstRow), std::string::npos);
    const auto changed = [&](const std::string& row) {
        std::string text = original;
        return text.replace(text.find(firstRow), firstRow.size(), row);
    };
    struct Case {
        const char* name;
        std::string text;
        std::size_t rows;        // rows read
        std::size_t passedOver;  // lines left out
        float firstVertical;     // E(theta) of the first row read
    };
    const std::string nanPhase = "    0.00      0.00   -999.99     2.12     2.12      0.0000     90.00 LINEAR  "
                                 "0.0000E+00       nan  7.8780E-01    -70.37";
    const std::string nanRow = "    -nan      -nan      -nan     -nan     -nan        -nan      -nan LINEAR        "
                               "-nan      -nan        -nan      -nan";
    for (const Case& c : {Case{"nan in a column the program does not use", changed(nanPhase), 703, 0, 0.0f},
                          Case{"a line of digits before the table's first row",
                               changed("   12345678901234567890\n" + firstRow), 703, 1, 0.0f},
                          Case{"a row of -nan, angles too", changed(nanRow), 702, 1, 0.0f}}) {
        SCOPED_TRACE(c.name);
        const NecIndex index = indexOf(write(c.text));
        ASSERT_EQ(index.resultCount(), 1);
        EXPECT_TRUE(index.patternOf(1)->hasTotalGain);
        EXPECT_EQ(index.patternOf(1)->peakTotalGain, 2.12);
        const PatternRows read = readResultRows(index, 1, "TEST.OUT");
        EXPECT_EQ(read.rows.size(), c.rows);
        EXPECT_EQ(read.passedOver, c.passedOver);
        EXPECT_EQ(read.peakGainTotal, 2.12f);
        EXPECT_EQ(read.rows[0].vertical, c.firstVertical);
        EXPECT_EQ(read.rows.back().angle, 180.0f);  // the last row, 180 / 360, still read
        EXPECT_EQ(read.rows.back().secondAngle, 360.0f);
    }
}

// A run at a frequency of zero: nec2c writes every gain and field as -nan or
// NAN. The rows keep their angles; no gain is made up from them.
TEST_F(NecIndexFile, ARunWhoseFiguresAreAllNoNumbersHasNoGain) {
    const NecIndex index = indexOf(fixture("nec2c_zero_frequency.out"));
    ASSERT_EQ(index.resultCount(), 1);
    EXPECT_FALSE(index.patternOf(1)->hasTotalGain);
    const PatternRows read = readResultRows(index, 1, "TEST.OUT");
    ASSERT_EQ(read.rows.size(), 7u);
    EXPECT_EQ(read.rows[6].angle, 180.0f);
    for (const PatternRow& row : read.rows) {
        EXPECT_TRUE(std::isnan(row.vertical));
        EXPECT_TRUE(std::isnan(row.horizontal));
    }
    EXPECT_EQ(read.peakGain, -999.999f);
    EXPECT_EQ(read.peakGainTotal, -999.999f);
}

// The result about to be shown is read with the index, once: the same rows as
// read from their place, and shown without the file.
TEST_F(NecIndexFile, TheResultAboutToBeShownIsReadWithTheIndex) {
    for (const char* name : {"nec2c_sweep_dipole.out", "invvee_sweep.out"}) {
        SCOPED_TRACE(name);
        const fs::path path = write(contentOf(fixture(name)));
        AppState state;
        state.fileName = path.string();
        const NecIndex lazy = readNecIndex(state.fileName, state, "vp");
        const NecIndex withSecond = readNecIndex(state.fileName, state, "vp", kMostIndexBytes, 2);
        for (int r = 1; r <= withSecond.resultCount(); ++r)
            EXPECT_EQ(withSecond.patternOf(r)->kept.has_value(), r == 2) << r;
        const std::vector<PatternRow> fromPlace = rowsOf(lazy, 2);
        fs::remove(path);
        const std::vector<PatternRow> kept = rowsOf(withSecond, 2);
        ASSERT_EQ(kept.size(), fromPlace.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(kept[i].angle, fromPlace[i].angle);
            EXPECT_EQ(kept[i].vertical, fromPlace[i].vertical);
            EXPECT_EQ(kept[i].horizontal, fromPlace[i].horizontal);
        }
        EXPECT_EQ(withSecond.patternOf(2)->peakTotalGain, lazy.patternOf(2)->peakTotalGain);
    }
}

}  // namespace
}  // namespace kelvane::testing
