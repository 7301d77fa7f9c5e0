#include "necfile/masked_row_split.h"

#if defined(__x86_64__)
#include <sys/platform/x86.h>
#endif

#include "necfile/masked_row_split_body.h"
#include "necfile/template_rows_body.h"

namespace kelvane {

MaskedSplitBuild baselineMaskedSplit() {
    return {"baseline", splitMaskedRowHere, splitMaskedLinesHere, scanTwoDecimalColumnHere, takeTemplateRowsHere,
            scanTemplateTotalsHere};
}

std::vector<MaskedSplitBuild> runnableMaskedSplitBuilds() {
    std::vector<MaskedSplitBuild> builds = {baselineMaskedSplit()};
#if defined(__x86_64__)
    // Every instruction the build may use, active: the C library's loader
    // has asked the processor, and checked that the system saves the wide
    // registers, before the program starts (asking again costs a tenth of a
    // millisecond of every run in a virtual machine).
    const bool avx2 = CPU_FEATURE_ACTIVE(AVX2) && CPU_FEATURE_ACTIVE(BMI1) && CPU_FEATURE_ACTIVE(POPCNT);
    if (avx2) builds.push_back(avx2MaskedSplit());
    if (avx2 && CPU_FEATURE_ACTIVE(AVX512BW)) {
        builds.push_back(avx512MaskedSplit());
        if (CPU_FEATURE_ACTIVE(AVX512_VBMI)) builds.push_back(avx512vbmiMaskedSplit());
    }
#endif
    return builds;
}

namespace {

const MaskedSplitBuild& running() {
    static const MaskedSplitBuild build = runnableMaskedSplitBuilds().back();
    return build;
}

}  // namespace

bool splitMaskedRow(std::string_view row, PatternRowFields& fields, std::size_t wanted) {
    return running().splitRow(row, fields, wanted);
}

std::size_t splitMaskedLines(const char* text, std::size_t available, std::size_t wanted, TakeRow take,
                             void* context) {
    return running().splitLines(text, available, wanted, take, context);
}

std::size_t scanTwoDecimalColumn(const char* text, std::size_t available, std::size_t field, unsigned width,
                                 TwoDecimalColumn& column) {
    return running().scanColumn(text, available, field, width, column);
}

}  // namespace kelvane

namespace kelvane {

void takeTemplateRows(const char* text, std::size_t available, const RowTemplate& rowTemplate, bool logTrace,
                      AngleCache& angles, PatternRow* out, std::size_t room, TemplateRowsTaken& taken) {
    running().takeTemplate(text, available, rowTemplate, logTrace, angles, out, room, taken);
}

std::size_t scanTemplateTotals(const char* text, std::size_t available, const RowTemplate& rowTemplate,
                               TwoDecimalColumn& column) {
    return running().scanTemplateTotals(text, available, rowTemplate, column);
}

}  // namespace kelvane
