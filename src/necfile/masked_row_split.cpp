#include "necfile/masked_row_split.h"

#include "necfile/masked_row_split_body.h"

namespace kelvane {

bool splitMaskedRowBaseline(std::string_view row, PatternRowFields& fields, std::size_t wanted) {
    return splitMaskedRowHere(row, fields, wanted);
}

std::size_t splitMaskedLinesBaseline(const char* text, std::size_t available, std::size_t wanted, TakeRow take,
                                 void* context) {
    return splitMaskedLinesHere(text, available, wanted, take, context);
}

std::size_t scanTwoDecimalColumnBaseline(const char* text, std::size_t available, std::size_t field, unsigned width,
                                         TwoDecimalColumn& column) {
    return scanTwoDecimalColumnHere(text, available, field, width, column);
}

bool avx2Runs() {
#if defined(__x86_64__) && defined(__GNUC__)
    // Every instruction the AVX2 build may use; libgcc also checks that the
    // system saves the wide registers.
    static const bool runs = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                             __builtin_cpu_supports("popcnt");
    return runs;
#else
    return false;
#endif
}

bool avx512Runs() {
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool runs = avx2Runs() && __builtin_cpu_supports("avx512bw");
    return runs;
#else
    return false;
#endif
}

bool splitMaskedRow(std::string_view row, PatternRowFields& fields, std::size_t wanted) {
    static const auto split = avx512Runs() ? splitMaskedRowAvx512 : avx2Runs() ? splitMaskedRowAvx2 : splitMaskedRowBaseline;
    return split(row, fields, wanted);
}

std::size_t splitMaskedLines(const char* text, std::size_t available, std::size_t wanted, TakeRow take,
                             void* context) {
    static const auto split = avx512Runs() ? splitMaskedLinesAvx512
                              : avx2Runs()   ? splitMaskedLinesAvx2
                                             : splitMaskedLinesBaseline;
    return split(text, available, wanted, take, context);
}

std::size_t scanTwoDecimalColumn(const char* text, std::size_t available, std::size_t field, unsigned width,
                                 TwoDecimalColumn& column) {
    static const auto scan = avx512Runs() ? scanTwoDecimalColumnAvx512
                             : avx2Runs()   ? scanTwoDecimalColumnAvx2
                                            : scanTwoDecimalColumnBaseline;
    return scan(text, available, field, width, column);
}

}  // namespace kelvane
