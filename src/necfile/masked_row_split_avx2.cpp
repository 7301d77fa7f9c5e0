// The AVX2 build of the masked row split: this file is compiled with AVX2,
// BMI and POPCNT where the processor family has them (see src/CMakeLists.txt).
#include "necfile/masked_row_split.h"

#if defined(__AVX2__)
#include "necfile/masked_row_split_body.h"

namespace kelvane {
bool splitMaskedRowAvx2(std::string_view row, PatternRowFields& fields, std::size_t wanted) {
    return splitMaskedRowHere(row, fields, wanted);
}
std::size_t splitMaskedLinesAvx2(const char* text, std::size_t available, std::size_t wanted, TakeRow take,
                                 void* context) {
    return splitMaskedLinesHere(text, available, wanted, take, context);
}
std::size_t scanTwoDecimalColumnAvx2(const char* text, std::size_t available, std::size_t field, unsigned width,
                                     TwoDecimalColumn& column) {
    return scanTwoDecimalColumnHere(text, available, field, width, column);
}
}  // namespace kelvane
#else
namespace kelvane {
// Never chosen where avx2Runs() is false.
bool splitMaskedRowAvx2(std::string_view row, PatternRowFields& fields, std::size_t wanted) {
    return splitMaskedRowBaseline(row, fields, wanted);
}
std::size_t splitMaskedLinesAvx2(const char* text, std::size_t available, std::size_t wanted, TakeRow take,
                                 void* context) {
    return splitMaskedLinesBaseline(text, available, wanted, take, context);
}
std::size_t scanTwoDecimalColumnAvx2(const char* text, std::size_t available, std::size_t field, unsigned width,
                                     TwoDecimalColumn& column) {
    return scanTwoDecimalColumnBaseline(text, available, field, width, column);
}
}  // namespace kelvane
#endif
