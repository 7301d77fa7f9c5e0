// The AVX-512BW build of the masked row split: this file is compiled with
// AVX-512BW as well as AVX2, BMI and POPCNT where the processor family has
// them (see src/CMakeLists.txt). Its template rows are matched 64
// characters at a time; the rest is the AVX2 build's code.
#include "necfile/masked_row_split.h"

#if defined(__AVX512BW__)
#include "necfile/masked_row_split_body.h"
#include "necfile/template_rows_body.h"
#endif

namespace kelvane {

MaskedSplitBuild avx512MaskedSplit() {
#if defined(__AVX512BW__)
    return {"AVX-512BW", splitMaskedRowHere, splitMaskedLinesHere, scanTwoDecimalColumnHere, takeTemplateRowsHere,
            scanTemplateTotalsHere};
#else
    return avx2MaskedSplit();  // never chosen: the processor family has no such build
#endif
}

}  // namespace kelvane
