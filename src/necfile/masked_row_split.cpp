#include "necfile/masked_row_split.h"

#include "necfile/masked_row_split_body.h"

namespace kelvane {

bool splitMaskedRowBaseline(std::string_view row, PatternRowFields& fields, std::size_t wanted) {
    return splitMaskedRowHere(row, fields, wanted);
}

MaskedLine splitMaskedLineBaseline(const char* text, std::size_t available, PatternRowFields& fields,
                                   std::size_t wanted, std::size_t& length) {
    return splitMaskedLineHere(text, available, fields, wanted, length);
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

bool splitMaskedRow(std::string_view row, PatternRowFields& fields, std::size_t wanted) {
    static const auto split = avx2Runs() ? splitMaskedRowAvx2 : splitMaskedRowBaseline;
    return split(row, fields, wanted);
}

MaskedLine splitMaskedLine(const char* text, std::size_t available, PatternRowFields& fields, std::size_t wanted,
                           std::size_t& length) {
    static const auto split = avx2Runs() ? splitMaskedLineAvx2 : splitMaskedLineBaseline;
    return split(text, available, fields, wanted, length);
}

}  // namespace kelvane
