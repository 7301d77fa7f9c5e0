// The figures' passes over a table's rows give, in every build this
// processor runs, each row's marks and the largest sum of squares exactly
// as one row at a time gives them: on a whole sphere's grid marked against
// directions at and near the poles, the turn and the margins, and on rows
// of any angles and fields (none, absent, infinite, huge), of every count
// up to two words' worth, so that each build's ends are taken.
#include "records/row_passes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "records/row_passes_body.h"

namespace kelvane {
namespace {

struct Expected {
    std::vector<std::uint64_t> maybeInCuts, maybeBack;
    double largestSquare = 0;
};

Expected rowByRow(const std::vector<PatternRow>& rows, MarkedDirections directions) {
    Expected expected;
    expected.maybeInCuts.assign((rows.size() + 63) / 64, 0);
    expected.maybeBack.assign(expected.maybeInCuts.size(), 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::uint8_t marks = rowMarks(rows[i], directions);
        if ((marks & kMaybeInCuts) != 0) expected.maybeInCuts[i / 64] |= std::uint64_t{1} << (i % 64);
        if ((marks & kMaybeBack) != 0) expected.maybeBack[i / 64] |= std::uint64_t{1} << (i % 64);
        expected.largestSquare = std::max(expected.largestSquare, rowTotalSquare(rows[i]));
    }
    return expected;
}

void expectEveryBuildAlike(const std::vector<PatternRow>& rows, MarkedDirections directions) {
    const Expected expected = rowByRow(rows, directions);
    for (const RowPassBuild& build : runnableRowPassBuilds()) {
        SCOPED_TRACE(build.name);
        std::vector<std::uint64_t> inCuts(expected.maybeInCuts.size(), ~std::uint64_t{0});
        std::vector<std::uint64_t> back(inCuts.size(), ~std::uint64_t{0});
        build.markRows(rows.data(), rows.size(), directions, inCuts.data(), back.data());
        EXPECT_EQ(inCuts, expected.maybeInCuts);
        EXPECT_EQ(back, expected.maybeBack);
        const double largest = build.largestTotalSquare(rows.data(), rows.size());
        EXPECT_EQ(std::memcmp(&largest, &expected.largestSquare, sizeof largest), 0)
            << largest << " " << expected.largestSquare;
    }
}

TEST(RowPasses, EveryBuildMarksASpheresGridAsEachRowIsMarked) {
    std::vector<PatternRow> sphere;
    for (int phi = 0; phi <= 360; phi += 5)
        for (int theta = 0; theta <= 180; theta += 5)
            sphere.push_back({float(theta), float(phi), float(std::sin(theta * 0.01745)), float(phi % 7)});
    const float margin = kMarkApart;
    for (const MarkedDirections& directions :
         {MarkedDirections{90, 0, 90}, MarkedDirections{0, 0, 180}, MarkedDirections{180, 180, 0},
          MarkedDirections{45, 355, 135}, MarkedDirections{margin, 360 - margin, 180 - margin},
          MarkedDirections{180 - margin, margin, margin}, MarkedDirections{35, 180, 35}}) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{directions.peakTheta, directions.peakPhi,
                                                                 directions.backTheta}));
        expectEveryBuildAlike(sphere, directions);
    }
    // Every table marks some rows and passes over most.
    const Expected expected = rowByRow(sphere, {90, 0, 90});
    std::size_t marked = 0;
    for (const std::uint64_t word : expected.maybeInCuts) marked += std::size_t(std::popcount(word));
    EXPECT_GT(marked, 36u);
    EXPECT_LT(marked, sphere.size() / 4);
}

TEST(RowPasses, EveryBuildTakesRowsOfAnyAnglesAndFieldsAlike) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const std::vector<float> fields = {0.0f, -0.0f, 1e-30f, 0.675f, 3.2e15f, 1e30f, nan, inf, 6.7536e-1f};
    const std::vector<float> angles = {0.0f, -0.0f, 0.01f, 0.02f, 0.03f, 90.0f, 179.97f, 179.98f, 180.0f, 180.02f,
                                       359.98f, 359.99f, 360.0f, -5.0f, -180.0f, 540.0f, 720.0f, nan};
    std::mt19937 random(7);
    const auto pick = [&](const std::vector<float>& from) { return from[random() % from.size()]; };
    const auto anyAngle = [&] {
        return random() % 3 == 0 ? pick(angles) : static_cast<float>(int(random() % 116000) - 40000) / 100;
    };
    for (std::size_t count = 0; count <= 130; ++count) {
        SCOPED_TRACE(count);
        std::vector<PatternRow> rows;
        for (std::size_t i = 0; i < count; ++i) rows.push_back({anyAngle(), anyAngle(), pick(fields), pick(fields)});
        expectEveryBuildAlike(rows, {static_cast<float>(random() % 181), static_cast<float>(random() % 360),
                                     static_cast<float>(random() % 181)});
    }
}

TEST(RowPasses, TheBuildsAreThoseTheProcessorRunsAndTheWidestIsUsed) {
    std::vector<std::string> expected = {"baseline"};
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("avx2")) expected.push_back("AVX2");
#endif
    std::vector<std::string> offered;
    for (const RowPassBuild& build : runnableRowPassBuilds()) offered.push_back(build.name);
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(std::string(rowPasses().name), expected.back());
}

}  // namespace
}  // namespace kelvane
