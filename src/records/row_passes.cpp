#include "records/row_passes.h"

#if defined(__x86_64__)
#include <sys/platform/x86.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>

#include "records/row_passes_body.h"

namespace kelvane {

namespace {

// Four rows at a time into four largest, which the compiler keeps in one
// register: a largest taken row after row waits on the one before. A sum
// that is no number is passed over by each alike.
double largestTotalSquareHere(const PatternRow* rows, std::size_t count) {
    std::array<double, 4> most{};
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4)
        for (std::size_t k = 0; k < 4; ++k) most[k] = std::max(most[k], rowTotalSquare(rows[i + k]));
    for (; i < count; ++i) most[0] = std::max(most[0], rowTotalSquare(rows[i]));
    double largest = 0;
    for (const double m : most) largest = std::max(largest, m);
    return largest;
}

// 64 rows' marks at a time as bytes, in one loop over the floats as they
// stand, which the compiler makes vector code of, then each kind's bits.
void markRowsHere(const PatternRow* rows, std::size_t count, MarkedDirections directions,
                  std::uint64_t* maybeInCuts, std::uint64_t* maybeBack) {
    for (std::size_t base = 0; base < count; base += 64) {
        const std::size_t rowsHere = std::min<std::size_t>(64, count - base);
        alignas(16) std::uint8_t marks[64] = {};
        for (std::size_t k = 0; k < rowsHere; ++k) marks[k] = rowMarks(rows[base + k], directions);
        std::uint64_t inCuts = 0, back = 0;
#if defined(__SSE2__)
        for (int at = 0; at < 64; at += 16) {
            // Each kind's bit moved to the top of its byte, where movemask takes it.
            const __m128i bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(marks + at));
            inCuts |= std::uint64_t(static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_slli_epi16(bytes, 7)))) << at;
            back |= std::uint64_t(static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_slli_epi16(bytes, 6)))) << at;
        }
#else
        for (std::size_t k = 0; k < 64; ++k) {
            inCuts |= std::uint64_t(marks[k] & kMaybeInCuts) << k;
            back |= std::uint64_t((marks[k] & kMaybeBack) >> 1) << k;
        }
#endif
        maybeInCuts[base / 64] = inCuts;
        maybeBack[base / 64] = back;
    }
}

}  // namespace

RowPassBuild baselineRowPasses() { return {"baseline", largestTotalSquareHere, markRowsHere}; }

std::vector<RowPassBuild> runnableRowPassBuilds() {
    std::vector<RowPassBuild> builds = {baselineRowPasses()};
#if defined(__x86_64__)
    // Active: the C library's loader has asked the processor, and checked
    // that the system saves the wide registers.
    if (CPU_FEATURE_ACTIVE(AVX2)) builds.push_back(avx2RowPasses());
#endif
    return builds;
}

const RowPassBuild& rowPasses() {
    static const RowPassBuild build = runnableRowPassBuilds().back();
    return build;
}

RowMarks markRows(const std::vector<PatternRow>& rows, MarkedDirections directions) {
    RowMarks marks;
    const std::size_t words = (rows.size() + 63) / 64;
    marks.maybeInCuts.resize(words);
    marks.maybeBack.resize(words);
    rowPasses().markRows(rows.data(), rows.size(), directions, marks.maybeInCuts.data(), marks.maybeBack.data());
    return marks;
}

}  // namespace kelvane
