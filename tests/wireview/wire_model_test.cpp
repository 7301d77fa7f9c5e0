// Reading the segmentation table and the currents into a wire model.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "console/program_stop.h"
#include "necfile/nec_index_reader.h"
#include "records/app_state.h"
#include "wire_file_builder.h"
#include "wireview/wire_model.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary directory, named from the run's random seed and the test's
// name, so no two tests of one run write into the same place; TearDown deletes the directory and
// everything the test wrote there.
class WireModelReader : public ::testing::Test {
protected:
    void SetUp() override {
        directory = fs::temp_directory_path() /
                    ("kelvane-wire-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                     "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(directory);
    }
    void TearDown() override { fs::remove_all(directory); }

    // The content is written in binary mode so the "\r\n" line ends that wireFileText produces
    // reach the reader unchanged. The temporary ofstream is closed at the end of its statement, so
    // the file is complete before readWireModel opens it. The full path is used for opening, and
    // the short name is what a stop reports.
    WireModel read(const std::string& content) {
        const fs::path path = directory / "TEST.OUT";
        std::ofstream(path, std::ios::binary) << content;
        return readWireModel(path.string(), "TEST.OUT");
    }
    // The message the read stops with, or "" when it does not stop.
    std::string stopMessage(const std::string& content) {
        // Every stop must also name readWireModel as its operation and TEST.OUT as its file. Other
        // exception types are not caught here and fail the test.
        try {
            read(content);
        } catch (const ProgramStop& stop) {
            EXPECT_EQ(stop.operation(), "readWireModel");
            EXPECT_EQ(stop.fileName(), "TEST.OUT");
            return stop.message();
        }
        return {};
    }

    fs::path directory;
};

// EXPECT_EQ compares exactly, so the factor must equal this float literal bit for bit, not merely
// come close to it.
TEST(DegToRad, IsTheSinglePrecisionFactor) { EXPECT_EQ(degToRad(), 0.0174532924f); }

TEST_F(WireModelReader, ReadsARealYagi) {
    const WireModel model = readWireModel(std::string(KELVANE_FIXTURES) + "/yagi5_near3000.out", "YAGI5.OUT");
    // Five elements of 21 segments; the file's first and last rows:
    //     1   0.00000  -0.49524   0.00000   0.04952    0.00000  90.00000   0.00300 ... 1
    //   105   1.55000   0.43333   0.00000   0.04333    0.00000  90.00000   0.00300 ... 5
    ASSERT_EQ(model.segmentCount, 105);
    ASSERT_EQ(model.segments.size(), 105u);
    const WireSegment& first = model.segments.front();
    // The ends lie half a segment length either side of the centre, along the segment's direction.
    // With alpha 0 and beta 90 that direction is +y, so end1 is the centre minus 0.04952 / 2 and
    // end2 is the centre plus it.
    EXPECT_NEAR(first.end1Y, -0.49524 - 0.04952 / 2, 1e-6);
    EXPECT_NEAR(first.end2Y, -0.49524 + 0.04952 / 2, 1e-6);
    EXPECT_NEAR(first.end1X, 0, 1e-6);
    EXPECT_EQ(first.end1Z, 0.0f);
    EXPECT_EQ(first.radius, 0.003f);
    EXPECT_EQ(first.tag, 1);
    const WireSegment& last = model.segments.back();
    EXPECT_EQ(last.tag, 5);
    EXPECT_NEAR(last.end2Y, 0.43333 + 0.04333 / 2, 1e-6);
    EXPECT_NEAR(last.end1X, 1.55, 1e-6);
}

TEST_F(WireModelReader, ReadsAllSegmentsOfALargeWireGrid) {
    // 42 grid wires of 20 segments and a dipole of 21: more than the 1000
    // rows a fixed table would hold is normal for such models.
    const WireModel model = readWireModel(std::string(KELVANE_FIXTURES) + "/grid_plate.out", "GRID.OUT");
    // 42 × 20 + 21 = 861 segments. The last one belongs to tag 43, the dipole, and its positive
    // current shows the currents table was matched all the way to the final row.
    EXPECT_EQ(model.segmentCount, 861);
    EXPECT_EQ(model.segments.back().tag, 43);
    EXPECT_GT(model.segments.back().currentMagnitude, 0.0f);
}

TEST_F(WireModelReader, EndPointsComeFromCentreLengthAndAngles) {
    struct Case {
        const char* name;
        SegmentRow row;
        double end1[3], end2[3];
    };
    // Worked case: the length is 4, so the half-length is 2, and alpha 30 tilts the segment up
    // from the horizontal. The horizontal part, 2 cos 30, is split by beta 45 into equal x and y
    // offsets of `slant` ≈ 1.2247, and z moves by 2 sin 30 = 1 each way from the centre at 1. In
    // "pointing down", alpha −90 aims the segment at −z, so end1 lies above the centre.
    const double slant = 2 * std::cos(30 * M_PI / 180) * std::cos(45 * M_PI / 180);
    const Case cases[] = {
        {"vertical", {1, 2, 3, 2, 90, 0}, {1, 2, 2}, {1, 2, 4}},
        {"along x", {0.5, 0, 0, 2, 0, 0}, {-0.5, 0, 0}, {1.5, 0, 0}},
        {"along y", {0, 4, 0, 1, 0, 90}, {0, 3.5, 0}, {0, 4.5, 0}},
        {"pointing down", {0, 0, 1, 2, -90, 0}, {0, 0, 2}, {0, 0, 0}},
        {"slanted", {1, 1, 1, 4, 30, 45}, {1 - slant, 1 - slant, 0}, {1 + slant, 1 + slant, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WireModel model = read(wireFileText(wireFile({c.row})));
        ASSERT_EQ(model.segmentCount, 1);
        const WireSegment& s = model.segments[0];
        EXPECT_NEAR(s.end1X, c.end1[0], 1e-5);
        EXPECT_NEAR(s.end1Y, c.end1[1], 1e-5);
        EXPECT_NEAR(s.end1Z, c.end1[2], 1e-5);
        EXPECT_NEAR(s.end2X, c.end2[0], 1e-5);
        EXPECT_NEAR(s.end2Y, c.end2[1], 1e-5);
        EXPECT_NEAR(s.end2Z, c.end2[2], 1e-5);
    }
}

TEST_F(WireModelReader, TagRadiusAndCurrentsAreTakenFromTheirColumns) {
    SegmentRow row;
    row.radius = 0.0125;
    row.tag = 42;
    // All three rows share one radius and tag. The current rows are then replaced in the order 3,
    // 1, 2 to show that each row is matched by its number, not by its position.
    WireFileParts parts = wireFile({row, row, row});
    // Each current goes to the segment its row names, whatever the rows' order.
    parts.currentLines = {currentLine(3, 8.8248e-4, 80.783), currentLine(1, 2.5e-2, -69.5),
                          currentLine(2, 3.5e-4, 0)};
    const WireModel model = read(wireFileText(parts));
    ASSERT_EQ(model.segmentCount, 3);
    EXPECT_EQ(model.segments[0].tag, 42);
    EXPECT_EQ(model.segments[0].radius, 0.0125f);
    EXPECT_EQ(model.segments[2].currentMagnitude, 8.8248e-4f);
    EXPECT_EQ(model.segments[2].currentPhase, 80.783f);
    EXPECT_EQ(model.segments[0].currentMagnitude, 2.5e-2f);
    EXPECT_EQ(model.segments[0].currentPhase, -69.5f);
    EXPECT_EQ(model.segments[1].currentMagnitude, 3.5e-4f);
    for (const WireSegment& segment : model.segments) EXPECT_TRUE(segment.hasCurrent);
}

// A PT card may have the engine print some segments only: the rows name
// them, and the table ends at the first line that is no row.
TEST_F(WireModelReader, TheRowsNameTheirSegments) {
    // Only segment 2 gets a current row. Segments 1 and 3 keep hasCurrent false, so
    // segmentsWithCurrent counts exactly one.
    WireFileParts parts = wireFile({SegmentRow{}, SegmentRow{}, SegmentRow{}});
    parts.currentLines = {currentLine(2, 2.5e-2, -69.5)};
    const WireModel model = read(wireFileText(parts));
    ASSERT_EQ(model.segmentCount, 3);
    EXPECT_FALSE(model.segments[0].hasCurrent);
    EXPECT_TRUE(model.segments[1].hasCurrent);
    EXPECT_EQ(model.segments[1].currentMagnitude, 2.5e-2f);
    EXPECT_EQ(model.segments[1].currentPhase, -69.5f);
    EXPECT_FALSE(model.segments[2].hasCurrent);
    EXPECT_EQ(segmentsWithCurrent(model), 1u);

    // A row naming no segment of the model is no table to draw from: the
    // index keeps none, and the wire view's own reading stops.
    for (const int segment : {0, 4}) {
        SCOPED_TRACE(segment);
        // Segment numbers 0 and 4 both fall outside 1 to 3. The index reader is then run on the
        // same file, the one the stopMessage call just wrote. It keeps the block but marks its
        // currents unreadable, so hasWiresOf rejects it.
        parts.currentLines = {currentLine(1, 1e-3, 0), currentLine(segment, 1e-3, 0)};
        EXPECT_EQ(stopMessage(wireFileText(parts)), kOverflow);
        AppState state;
        state.fileName = (directory / "TEST.OUT").string();
        const NecIndex index = readNecIndex(state.fileName, state, "vp");
        ASSERT_EQ(index.blocks.size(), 1u);
        EXPECT_TRUE(index.blocks[0].currents.empty());
        EXPECT_TRUE(index.blocks[0].currentsUnreadable);
        EXPECT_FALSE(hasWiresOf(index, index.blocks[0]));
    }
}

TEST_F(WireModelReader, ShortRowsGiveZeroForTheMissingFields) {
    WireFileParts parts =
        wireFile({SegmentRow{1, 0, 0, 1, 0, 0, 0.5, 7}, SegmentRow{2, 0, 0, 1, 0, 0, 0.5, 7}});
    // The tag field is characters 95 to 100 and the radius field is 69 to 77, so cutting a row to
    // 94 characters drops only the tag, and cutting it to 68 drops the radius as well. A current
    // row cut to 73 characters loses its magnitude, which starts at 74. Each missing field reads
    // as zero rather than stopping the read.
    parts.segmentLines[0].resize(94);  // no tag
    parts.segmentLines[1].resize(68);  // no radius, no tag
    parts.currentLines[1].resize(73);  // no magnitude
    const WireModel model = read(wireFileText(parts));
    ASSERT_EQ(model.segmentCount, 2);
    EXPECT_EQ(model.segments[0].tag, 0);
    EXPECT_EQ(model.segments[0].radius, 0.5f);
    EXPECT_EQ(model.segments[1].tag, 0);
    EXPECT_EQ(model.segments[1].radius, 0.0f);
    EXPECT_GT(model.segments[0].currentMagnitude, 0.0f);
    EXPECT_EQ(model.segments[1].currentMagnitude, 0.0f);
}

TEST_F(WireModelReader, AnEmptyTableStillNeedsTheCardAndTheCurrentsHeading) {
    // With no rows the model is empty, with a reach of zero, and segmentOrBlank still answers for
    // segment 1 with an all-zero segment.
    WireFileParts parts = wireFile({});
    const WireModel model = read(wireFileText(parts));
    EXPECT_EQ(model.segmentCount, 0);
    EXPECT_TRUE(model.segments.empty());
    EXPECT_EQ(model.firstEndReachSquared, 0.0f);
    // The blank segment 1 an empty model shows.
    EXPECT_EQ(model.segmentOrBlank(1).end2X, 0.0f);

    // Each stop case starts from fresh parts, so exactly one landmark is missing at a time.
    // Without the currents heading or the excitation card, the reader runs off the end of the
    // file.
    parts.currentsHeading = false;
    EXPECT_EQ(stopMessage(wireFileText(parts)), kInputPastEnd);
    parts = wireFile({});
    parts.excitationCard = false;
    EXPECT_EQ(stopMessage(wireFileText(parts)), kInputPastEnd);
}

TEST_F(WireModelReader, TooFewCurrentRowsReadPastTheEnd) {
    // A table the file ends in is cut off, not a table of fewer segments.
    WireFileParts parts = wireFile({SegmentRow{}, SegmentRow{}});
    std::string text = wireFileText(parts);
    // The text is cut just before the second current row, so the file ends with one current row
    // for two segments.
    text = text.substr(0, text.find(parts.currentLines[1]));
    EXPECT_EQ(stopMessage(text), kInputPastEnd);
}

TEST_F(WireModelReader, TheHeadingMustEndTheLine) {
    // A heading with a trailing blank introduces a table that is not read.
    WireFileParts parts = wireFile({SegmentRow{3, 0, 0, 2, 0, 0}});
    // The false heading, with a trailing blank, is followed by blank lines and two rows, one of
    // them centred at x = 50. None of these is read. Only the real heading's single row is read:
    // centre x = 3 and length 2 along x give end1X = 2.
    parts.beforeHeading = {kSegmentationHeading + " ",
                           "",
                           "",
                           "",
                           "",
                           "",
                           "",
                           "",
                           "",
                           segmentLine(1, SegmentRow{50, 0, 0, 2, 0, 0}),
                           segmentLine(2, SegmentRow{}),
                           ""};
    const WireModel model = read(wireFileText(parts));
    ASSERT_EQ(model.segmentCount, 1);
    EXPECT_NEAR(model.segments[0].end1X, 2, 1e-6);
}

TEST_F(WireModelReader, ABlankRowIsARowAndAnEmptyLineEndsTheTable) {
    WireFileParts parts = wireFile({SegmentRow{}, SegmentRow{}});
    // A line of spaces still counts as a row, with every field zero. The empty line after it ends
    // the table, so segment 3 is never read and the count stays 2.
    parts.segmentLines[1] = "   ";
    parts.segmentLines.push_back("");
    parts.segmentLines.push_back(segmentLine(3, SegmentRow{}));
    const WireModel model = read(wireFileText(parts));
    EXPECT_EQ(model.segmentCount, 2);
    EXPECT_EQ(model.segments[1].end1X, 0.0f);
}

TEST_F(WireModelReader, OnlyFirstEndsSetTheReach) {
    struct Case {
        const char* name;
        std::vector<SegmentRow> rows;
        float reachSquared;
    };
    // The reach is the largest squared distance of any first end from the origin, and second ends
    // never count. In the last case the vertical row centred at z = 3.5 with length 1 has its
    // first end at (0, 0, 3), giving 9. The second row, centred at x = 2.5, has its first end at
    // (2, 0, 0), giving 4. The largest is 9.
    const Case cases[] = {
        // First end (-1, 0, 0), second (1, 0, 0).
        {"one segment", {SegmentRow{0, 0, 0, 2, 0, 0}}, 1.0f},
        // First end at the origin, second end 4 m away.
        {"first end at the origin", {SegmentRow{2, 0, 0, 4, 0, 0}}, 0.0f},
        // First ends (0, 0, 3) and (2, 0, 0); the second ends lie farther out.
        {"largest first end", {SegmentRow{0, 0, 3.5, 1, 90, 0}, SegmentRow{2.5, 0, 0, 1, 0, 0}}, 9.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(read(wireFileText(wireFile(c.rows))).firstEndReachSquared, c.reachSquared, 1e-5);
    }
}

TEST_F(WireModelReader, ATableBeyondTheSixteenBitCountOverflows) {
    // 32767 rows, the largest signed 16-bit count, still read. Adding one more row, numbered
    // 32768, makes the read stop with kOverflow.
    std::vector<SegmentRow> rows(32767);
    WireFileParts parts = wireFile(rows);
    const WireModel model = read(wireFileText(parts));
    EXPECT_EQ(model.segmentCount, 32767);

    parts.segmentLines.push_back(segmentLine(32768, SegmentRow{}));
    EXPECT_EQ(stopMessage(wireFileText(parts)), kOverflow);
}

TEST_F(WireModelReader, ATagBeyondSixteenBitsOverflows) {
    // A tag of −32768 fits in a signed 16-bit value and is kept. A tag of 32768 does not fit and
    // stops the read.
    EXPECT_EQ(read(wireFileText(wireFile({SegmentRow{0, 0, 0, 1, 0, 0, 0.001, -32768}}))).segments[0].tag,
              -32768);
    EXPECT_EQ(stopMessage(wireFileText(wireFile({SegmentRow{0, 0, 0, 1, 0, 0, 0.001, 32768}}))), kOverflow);
}

TEST_F(WireModelReader, AMissingFileIsNotFound) {
    try {
        // The file is never created. The stop still reports the short name passed in, not the full
        // temporary path.
        readWireModel((directory / "NONE.OUT").string(), "NONE.OUT");
        FAIL() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.message(), kFileNotFound);
        EXPECT_EQ(stop.fileName(), "NONE.OUT");
    }
}

}  // namespace
}  // namespace kelvane::testing
