// The AVX-512 build of the masked row split: this file is compiled with
// AVX-512BW, BMI and POPCNT where the processor family has them (see
// src/CMakeLists.txt).
#include "necfile/masked_row_split.h"

#if defined(__AVX512BW__)
#include "necfile/masked_row_split_body.h"

namespace kelvane {
bool splitMaskedRowAvx512(std::string_view row, PatternRowFields& fields, std::size_t wanted) {
    return splitMaskedRowHere(row, fields, wanted);
}
std::size_t splitMaskedLinesAvx512(const char* text, std::size_t available, std::size_t wanted, TakeRow take,
                                 void* context) {
    return splitMaskedLinesHere(text, available, wanted, take, context);
}
std::size_t scanTwoDecimalColumnAvx512(const char* text, std::size_t available, std::size_t field, unsigned width,
                                     TwoDecimalColumn& column) {
    return scanTwoDecimalColumnHere(text, available, field, width, column);
}
}  // namespace kelvane
#else
namespace kelvane {
// Never chosen where avx512Runs() is false.
bool splitMaskedRowAvx512(std::string_view row, PatternRowFields& fields, std::size_t wanted) {
    return splitMaskedRowAvx2(row, fields, wanted);
}
std::size_t splitMaskedLinesAvx512(const char* text, std::size_t available, std::size_t wanted, TakeRow take,
                                 void* context) {
    return splitMaskedLinesAvx2(text, available, wanted, take, context);
}
std::size_t scanTwoDecimalColumnAvx512(const char* text, std::size_t available, std::size_t field, unsigned width,
                                     TwoDecimalColumn& column) {
    return scanTwoDecimalColumnAvx2(text, available, field, width, column);
}
}  // namespace kelvane
#endif
