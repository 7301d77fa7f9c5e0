// The AVX-512VBMI build of the masked row split: this file is compiled with
// AVX-512VBMI as well as the AVX-512BW build's instructions where the
// processor family has them (see src/CMakeLists.txt). A template row's
// characters are classified by one look-up of 128 bytes each 64 of them;
// the rest is the AVX-512BW build's code.
#include "necfile/masked_row_split.h"

#if defined(__AVX512VBMI__)
#include "necfile/masked_row_split_body.h"
#include "necfile/template_rows_body.h"
#endif

namespace kelvane {

MaskedSplitBuild avx512vbmiMaskedSplit() {
#if defined(__AVX512VBMI__)
    return {"AVX-512VBMI", splitMaskedRowHere, splitMaskedLinesHere, scanTwoDecimalColumnHere, takeTemplateRowsHere,
            scanTemplateTotalsHere};
#else
    return avx512MaskedSplit();  // never chosen: the processor family has no such build
#endif
}

}  // namespace kelvane
