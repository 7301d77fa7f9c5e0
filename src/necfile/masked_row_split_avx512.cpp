// The AVX-512 build of the masked row split: this file is compiled with
// AVX-512BW, BMI and POPCNT where the processor family has them (see
// src/CMakeLists.txt).
#include "necfile/masked_row_split.h"

#if defined(__AVX512BW__)
#include "necfile/masked_row_split_body.h"
#endif

namespace kelvane {

MaskedSplitBuild avx512MaskedSplit() {
#if defined(__AVX512BW__)
    return {"AVX-512", splitMaskedRowHere, splitMaskedLinesHere, scanTwoDecimalColumnHere};
#else
    return baselineMaskedSplit();  // never chosen: the processor family has no such build
#endif
}

}  // namespace kelvane
