// The AVX2 build of the masked row split: this file is compiled with AVX2,
// BMI and POPCNT where the processor family has them (see src/CMakeLists.txt).
#include "necfile/masked_row_split.h"

#if defined(__AVX2__)
#include "necfile/masked_row_split_body.h"

namespace kelvane {
bool splitMaskedRowAvx2(std::string_view row, PatternRowFields& fields, std::size_t wanted) {
    return splitMaskedRowHere(row, fields, wanted);
}
MaskedLine splitMaskedLineAvx2(const char* text, std::size_t available, PatternRowFields& fields, std::size_t wanted,
                               std::size_t& length) {
    return splitMaskedLineHere(text, available, fields, wanted, length);
}
}  // namespace kelvane
#else
namespace kelvane {
// Never chosen where avx2Runs() is false.
bool splitMaskedRowAvx2(std::string_view row, PatternRowFields& fields, std::size_t wanted) {
    return splitMaskedRowBaseline(row, fields, wanted);
}
MaskedLine splitMaskedLineAvx2(const char* text, std::size_t available, PatternRowFields& fields, std::size_t wanted,
                               std::size_t& length) {
    return splitMaskedLineBaseline(text, available, fields, wanted, length);
}
}  // namespace kelvane
#endif
