// The AVX2 build of the masked row split: this file is compiled with AVX2,
// BMI and POPCNT where the processor family has them (see src/CMakeLists.txt).
#include "necfile/masked_row_split.h"

#if defined(__AVX2__)
#include "necfile/masked_row_split_body.h"
#include "necfile/template_rows_body.h"
#endif

namespace kelvane {

MaskedSplitBuild avx2MaskedSplit() {
#if defined(__AVX2__)
    return {"AVX2", splitMaskedRowHere, splitMaskedLinesHere, scanTwoDecimalColumnHere, takeTemplateRowsHere,
            scanTemplateTotalsHere};
#else
    return baselineMaskedSplit();  // never chosen: the processor family has no such build
#endif
}

}  // namespace kelvane
