// The pattern plot and the wire view of one model look the same whether the
// classic engine or nec2c wrote its output file. Only the texts that show an
// engine's own figures (the header, and the wire view's current line) keep
// each engine's wording and digits; --info compares those figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "../necfile/nec2c_pairs.h"
#include "program_runner.h"
#include "snapshot_picture.h"

namespace kelvane::testing {
namespace {

constexpr int kCellWidth = 8;
// The engine texts stand left of the wire view's legend and panel.
constexpr std::size_t kLeftColumns = 56;

// One screen of a NEC file, and the rows on it that show an engine's figures.
struct ViewLayout {
    const char* name;
    const char* keys;
    std::size_t rows;             // of the text grid
    int cellHeight;               // pixels per text row
    std::vector<int> engineRows;  // counted from 1
};

const ViewLayout kPlot{"pattern plot", "2", 30, 16, {2, 3, 4, 5}};
// Rows 2 to 5 hold the header, row 41 segment 1's current. Row 40, segment
// 1's ends, is compared: they come out alike to the four decimals shown,
// though other segments' ends may differ in the last one (nec2c prints the
// segment centres and lengths to four decimals, the classic engine to five).
const ViewLayout kWireView{"wire view", "3", 43, 8, {2, 3, 4, 5, 41}};

// The two engines' figures differ in the fourth or fifth digit (field
// strengths, currents), so a point of a trace or of the pattern overlay that
// falls near a pixel's edge lands one pixel over in the other file's picture:
// up to 23 such pixels in the six pairs, most where the grid plate's overlay
// crowds 37 cuts together; three of the twelve pictures differ at all. So a
// differing pixel is allowed only where each picture's colour there stands
// within one pixel in the other picture, and only a few of them (field
// strengths 1% off in one cut of the dipole's or the plate's table move
// over a thousand).
constexpr int kMostShiftedPixels = 40;

struct ViewSnapshot {
    SnapshotPicture picture;
    std::vector<std::string> rows;
};

struct Comparison {
    int differingPixels = 0;  // outside the engine texts
    int strayPixels = 0;      // of those, not a one-pixel shift
    std::vector<std::string> differingRows;  // text rows that differ outside the engine texts
    bool picturesAgree() const { return strayPixels == 0 && differingPixels <= kMostShiftedPixels; }
};

std::string trimmed(const std::string& row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

bool isEngineRow(const ViewLayout& view, std::size_t index) {
    for (int row : view.engineRows)
        if (static_cast<std::size_t>(row - 1) == index) return true;
    return false;
}

// How many columns from the left each row's engine text covers: the longer
// of the two files' texts, as a shorter text leaves the background its
// longer one paints.
std::vector<std::size_t> engineTextWidths(const ViewLayout& view, const ViewSnapshot& a, const ViewSnapshot& b) {
    std::vector<std::size_t> widths(view.rows, 0);
    for (std::size_t row = 0; row < view.rows; ++row)
        if (isEngineRow(view, row))
            widths[row] = std::max(trimmed(a.rows[row].substr(0, kLeftColumns)).size(),
                                   trimmed(b.rows[row].substr(0, kLeftColumns)).size());
    return widths;
}

bool colourNearby(const SnapshotPicture& picture, int x, int y, std::uint32_t colour) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < picture.width && ny < picture.height && picture.at(nx, ny) == colour)
                return true;
        }
    return false;
}

Comparison compareViews(const ViewLayout& view, const ViewSnapshot& a, const ViewSnapshot& b) {
    Comparison result;
    if (a.picture.width != b.picture.width || a.picture.height != b.picture.height || a.rows.size() != view.rows ||
        b.rows.size() != view.rows)
        return {-1, -1, {"screens of different sizes"}};
    const std::vector<std::size_t> widths = engineTextWidths(view, a, b);
    for (std::size_t row = 0; row < view.rows; ++row) {
        const std::string left = a.rows[row].substr(widths[row]), right = b.rows[row].substr(widths[row]);
        if (left != right)
            result.differingRows.push_back("row " + std::to_string(row + 1) + ": \"" + left + "\" / \"" + right +
                                           "\"");
    }
    for (int y = 0; y < a.picture.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y / view.cellHeight);
        for (int x = 0; x < a.picture.width; ++x) {
            if (row < view.rows && static_cast<std::size_t>(x / kCellWidth) < widths[row]) continue;
            const std::uint32_t colourA = a.picture.at(x, y), colourB = b.picture.at(x, y);
            if (colourA == colourB) continue;
            ++result.differingPixels;
            if (!colourNearby(b.picture, x, y, colourA) || !colourNearby(a.picture, x, y, colourB))
                ++result.strayPixels;
        }
    }
    return result;
}

// The current line's words and its two numbers (magnitude, phase), without
// the "%" that marks a magnitude too wide for its picture.
struct CurrentLine {
    std::vector<std::string> words;
    std::vector<double> numbers;
};

CurrentLine currentLine(const std::string& row) {
    CurrentLine line;
    std::istringstream in(row);
    for (std::string token; in >> token;) {
        const std::string digits = token.front() == '%' ? token.substr(1) : token;
        char* end = nullptr;
        const double value = std::strtod(digits.c_str(), &end);
        if (!digits.empty() && *end == '\0')
            line.numbers.push_back(value);
        else
            line.words.push_back(token);
    }
    return line;
}

// Segment 1's current, to the digits each file prints: classic files give
// six significant digits, nec2c five, and the two solvers agree to parts in
// ten thousand.
void expectTheSameCurrent(const std::string& classicRow, const std::string& nec2cRow) {
    const CurrentLine classic = currentLine(classicRow), nec2c = currentLine(nec2cRow);
    EXPECT_EQ(nec2c.words, classic.words);
    ASSERT_EQ(classic.numbers.size(), 2u) << classicRow;
    ASSERT_EQ(nec2c.numbers.size(), 2u) << nec2cRow;
    EXPECT_NEAR(nec2c.numbers[0], classic.numbers[0], 2e-3 * classic.numbers[0]);
    EXPECT_NEAR(nec2c.numbers[1], classic.numbers[1], 0.1 + 1e-9);  // shown to a tenth of a degree
}

class Nec2cPictures : public ::testing::Test {
protected:
    // Both cuts, so the plot shows everything the table holds.
    void SetUp() override { dir.write("config.dat", "polar\r\nboth\r\nHRP\r\n\r\nOUT\r\n"); }

    ViewSnapshot snapshot(const std::filesystem::path& file, const ViewLayout& view) {
        dir.copyIn(file, "MODEL.OUT");
        ViewSnapshot result;
        for (const char* name : {"view.png", "view.txt"}) {
            std::filesystem::remove(dir.path() / name);  // no picture of the model before
            const ProgramRun run = dir.run({std::string("--keys=") + view.keys, std::string("--snapshot=") + name,
                                            "MODEL.OUT"});
            EXPECT_EQ(run.status, 0) << run.err;
        }
        result.picture = readSnapshotPicture(dir.path() / "view.png");
        result.rows = snapshotRows(dir.read("view.txt"));
        return result;
    }

    ScratchDirectory dir;
};

TEST_F(Nec2cPictures, EachModelsPlotAndWireViewAgreeBetweenTheEngines) {
    for (const EnginePair& pair : enginePairs()) {
        for (const ViewLayout* view : {&kPlot, &kWireView}) {
            SCOPED_TRACE(pair.deck + ", " + view->name);
            const ViewSnapshot classic = snapshot(pair.classic, *view), nec2c = snapshot(pair.nec2c, *view);
            const Comparison comparison = compareViews(*view, classic, nec2c);
            EXPECT_TRUE(comparison.picturesAgree())
                << comparison.differingPixels << " pixels differ, " << comparison.strayPixels
                << " of them more than a pixel from their colour in the other picture";
            EXPECT_TRUE(comparison.differingRows.empty()) << ::testing::PrintToString(comparison.differingRows);
            if (view == &kWireView && comparison.differingPixels >= 0)
                expectTheSameCurrent(classic.rows[40], nec2c.rows[40]);
        }
    }
}

// Two alike models (two dipoles, two Yagis) from different engines: the
// comparison above must tell them apart, in the pictures alone.
TEST_F(Nec2cPictures, DifferentModelsDoNotAgree) {
    const std::vector<EnginePair> pairs = enginePairs();
    const auto named = [&](const std::string& deck) {
        for (const EnginePair& pair : pairs)
            if (pair.deck == deck) return pair;
        throw std::runtime_error("no pair " + deck);
    };
    const std::pair<const char*, const char*> mismatches[] = {{"dipole_3d", "invvee_sweep"},
                                                              {"yagi3_hcut", "yagi5_near3000"}};
    for (const auto& [classicDeck, nec2cDeck] : mismatches) {
        for (const ViewLayout* view : {&kPlot, &kWireView}) {
            SCOPED_TRACE(std::string(classicDeck) + " against " + nec2cDeck + ", " + view->name);
            const Comparison comparison = compareViews(*view, snapshot(named(classicDeck).classic, *view),
                                                       snapshot(named(nec2cDeck).nec2c, *view));
            EXPECT_FALSE(comparison.picturesAgree());
            EXPECT_GT(comparison.strayPixels, 0);  // not merely too many shifted pixels
        }
    }
}

}  // namespace
}  // namespace kelvane::testing
