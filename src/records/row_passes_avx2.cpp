// The AVX2 build of the figures' passes over a table's rows: this file is
// compiled with AVX2 where the processor family has it (see
// src/CMakeLists.txt), without fused multiply-adds, so that each sum is
// the baseline's.
#include "records/row_passes.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include <algorithm>

#include "records/row_passes_body.h"

namespace kelvane {
namespace {

// Four rows' sums at a time: the two fields of rows i and i + 2, and of
// i + 1 and i + 3, from two loads, widened to double and squared; one
// horizontal add gives each row's sum as rowTotalSquare adds it. maxpd
// keeps its second operand where the first is no number, as std::max keeps
// the largest so far.
double largestTotalSquareHere(const PatternRow* rows, std::size_t count) {
    __m256d most = _mm256_setzero_pd();
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const float* at = &rows[i].angle;
        const __m256 fields = _mm256_shuffle_ps(_mm256_loadu_ps(at), _mm256_loadu_ps(at + 8), _MM_SHUFFLE(3, 2, 3, 2));
        const __m256d even = _mm256_cvtps_pd(_mm256_castps256_ps128(fields));
        const __m256d odd = _mm256_cvtps_pd(_mm256_extractf128_ps(fields, 1));
        most = _mm256_max_pd(_mm256_hadd_pd(_mm256_mul_pd(even, even), _mm256_mul_pd(odd, odd)), most);
    }
    alignas(32) double sums[4];
    _mm256_store_pd(sums, most);
    double largest = 0;
    for (const double sum : sums) largest = std::max(largest, sum);
    for (; i < count; ++i) largest = std::max(largest, rowTotalSquare(rows[i]));
    return largest;
}

// Eight rows' marks at a time: their angles from four loads into one
// register each (the rows in the order 0 2 4 6 1 3 5 7), tested as
// rowMarks tests them, then put back in row order for their bits.
void markRowsHere(const PatternRow* rows, std::size_t count, MarkedDirections directions,
                  std::uint64_t* maybeInCuts, std::uint64_t* maybeBack) {
    const __m256 apartMargin = _mm256_set1_ps(kMarkApart);
    const __m256 belowPole = _mm256_set1_ps(180 - kMarkApart);
    const __m256 belowTurnApart = _mm256_set1_ps(360 - kMarkApart);
    const __m256 belowTurn = _mm256_set1_ps(kBelowTurn);
    const __m256 zero = _mm256_setzero_ps(), half = _mm256_set1_ps(180);
    const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
    const __m256 peakTheta = _mm256_set1_ps(directions.peakTheta), peakPhi = _mm256_set1_ps(directions.peakPhi);
    const __m256 backTheta = _mm256_set1_ps(directions.backTheta);
    const __m256i rowOrder = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    const auto absolute = [&](__m256 x) { return _mm256_and_ps(x, magnitude); };
    const auto all = [](__m256 a, __m256 b) { return _mm256_and_ps(a, b); };
    for (std::size_t base = 0; base < count; base += 64) {
        const std::size_t rowsHere = std::min<std::size_t>(64, count - base);
        std::uint64_t inCuts = 0, back = 0;
        std::size_t k = 0;
        for (; k + 8 <= rowsHere; k += 8) {
            const float* at = &rows[base + k].angle;
            const __m256 first = _mm256_unpacklo_ps(_mm256_loadu_ps(at), _mm256_loadu_ps(at + 8));
            const __m256 second = _mm256_unpacklo_ps(_mm256_loadu_ps(at + 16), _mm256_loadu_ps(at + 24));
            const __m256 t = _mm256_castpd_ps(_mm256_unpacklo_pd(_mm256_castps_pd(first), _mm256_castps_pd(second)));
            const __m256 p = _mm256_castpd_ps(_mm256_unpackhi_pd(_mm256_castps_pd(first), _mm256_castps_pd(second)));
            const __m256 apart = absolute(_mm256_sub_ps(p, peakPhi));
            const __m256 phiInTurn = all(_mm256_cmp_ps(p, zero, _CMP_GE_OQ), _mm256_cmp_ps(p, belowTurnApart, _CMP_LT_OQ));
            __m256 plainlyApart = all(_mm256_cmp_ps(t, apartMargin, _CMP_GT_OQ), _mm256_cmp_ps(t, belowPole, _CMP_LT_OQ));
            plainlyApart = all(plainlyApart, phiInTurn);
            plainlyApart = all(plainlyApart, _mm256_cmp_ps(absolute(_mm256_sub_ps(t, peakTheta)), apartMargin, _CMP_GT_OQ));
            plainlyApart = all(plainlyApart, _mm256_cmp_ps(apart, apartMargin, _CMP_GT_OQ));
            plainlyApart = all(plainlyApart, _mm256_cmp_ps(apart, belowTurnApart, _CMP_LT_OQ));
            plainlyApart = all(plainlyApart, _mm256_cmp_ps(absolute(_mm256_sub_ps(apart, half)), apartMargin, _CMP_GT_OQ));
            __m256 plainlyNotBack = all(_mm256_cmp_ps(t, zero, _CMP_GE_OQ), _mm256_cmp_ps(t, half, _CMP_LE_OQ));
            plainlyNotBack = all(plainlyNotBack, _mm256_cmp_ps(p, zero, _CMP_GE_OQ));
            plainlyNotBack = all(plainlyNotBack, _mm256_cmp_ps(p, belowTurn, _CMP_LT_OQ));
            plainlyNotBack = all(plainlyNotBack, _mm256_cmp_ps(absolute(_mm256_sub_ps(t, backTheta)), apartMargin, _CMP_GT_OQ));
            const auto bits = [&](__m256 plainly) {
                return std::uint64_t(~_mm256_movemask_ps(_mm256_permutevar8x32_ps(plainly, rowOrder)) & 0xFF);
            };
            inCuts |= bits(plainlyApart) << k;
            back |= bits(plainlyNotBack) << k;
        }
        for (; k < rowsHere; ++k) {
            const std::uint8_t marks = rowMarks(rows[base + k], directions);
            inCuts |= std::uint64_t(marks & kMaybeInCuts) << k;
            back |= std::uint64_t((marks & kMaybeBack) >> 1) << k;
        }
        maybeInCuts[base / 64] = inCuts;
        maybeBack[base / 64] = back;
    }
}

}  // namespace

RowPassBuild avx2RowPasses() { return {"AVX2", largestTotalSquareHere, markRowsHere}; }

}  // namespace kelvane
#else
namespace kelvane {

RowPassBuild avx2RowPasses() { return baselineRowPasses(); }  // never chosen: the processor family has no such build

}  // namespace kelvane
#endif
