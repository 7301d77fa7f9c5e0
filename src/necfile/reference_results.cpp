/*
 * Picks which result of another indexed file to compare with the shown one, by the frequency read
 * from each block's text, and builds references from results. referenceOf reads a result's rows
 * through showResult and then works out its plot statistics on the reference's own copy of the
 * state. The legend texts use the same frequency reading, so a block whose frequency text does not
 * parse is labelled with the file name alone.
 */
#include "necfile/reference_results.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "necfile/pattern_statistics.h"
#include "necfile/shown_result.h"

namespace kelvane {

namespace {

// A fine sweep's blocks by the frequencies their FR card gives, not the
// rounded ones that several of them print.
std::optional<double> frequencyOf(const FrequencyBlock& block) {
    // The FR card's exact text wins when present; a block with neither text gives no value, since
    // from_chars fails on an empty range.
    const std::string& text = block.exactFrequency.empty() ? block.frequencyNumber : block.exactFrequency;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Any character left over fails the read, so "28.5 " gives no frequency because of its
    // trailing blank.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Two files written with the same digits give the same number; one in
// a million is allowed for an engine that writes fewer.
bool sameFrequency(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::fmax(std::fabs(a), std::fabs(b)); }

}  // namespace

int matchingResult(const NecIndex& other, const NecIndex& index, int shown) {
    const int count = other.resultCount();
    if (count == 0) return 0;
    // A shown number outside the index's range, or one with no readable frequency, skips the
    // search and falls back to matching by number.
    if (shown >= 1 && shown <= index.resultCount())
        if (const std::optional<double> wanted = frequencyOf(index.blockOf(shown)))
            for (int number = 1; number <= count; ++number) {
                const std::optional<double> frequency = frequencyOf(other.blockOf(number));
                // The loop returns on the first match, so ties go to the lowest-numbered result.
                if (frequency && sameFrequency(*frequency, *wanted)) return number;
            }
    // For example, shown 3 against a file with 2 results gives 1, and shown 0 also gives 1.
    return shown >= 1 && shown <= count ? shown : 1;
}

Reference referenceOf(const ReferenceFile& file, int number, ReferenceKind kind, const std::string& fileName) {
    Reference reference;
    reference.kind = kind;
    reference.fileName = fileName;
    reference.result = number;
    reference.state = file.state;
    // showResult fills the copied state and table, so `file` itself is left as it was.
    showResult(file.index, number, reference.state.fileName, reference.state, reference.table);
    // Only the statistics written into reference.state are kept; the returned plot scale is
    // dropped.
    computePatternStatistics(reference.state, reference.table);
    reference.legend = legendText(fileName, file.index.blockOf(number));
    return reference;
}

std::string legendText(const std::string& fileName, const FrequencyBlock& block) {
    const std::optional<double> frequency = frequencyOf(block);
    if (!frequency) return fileName;
    // The shortest text that reads back as the file's number: "28.5", "28".
    char text[32];
    // With no format given, to_chars writes the shortest text that reads back as the same value,
    // so 28.0 prints as "28"; 32 characters hold any double.
    const auto end = std::to_chars(text, text + sizeof text, *frequency).ptr;
    return fileName + " " + std::string(text, end) + " MHZ";
}

std::string legendFileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // A path with no slash is returned whole, and a trailing slash gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Reference shownAsReference(const RunRecords& run, ReferenceKind kind, const std::string& tag) {
    Reference shown;
    shown.kind = kind;
    shown.fileName = legendFileName(run.state.fileName);
    shown.result = run.shownResult;
    shown.state = run.state;
    shown.table = run.table;
    // This tag-only legend stays when the shown result is outside the index's range, such as
    // shownResult 0.
    shown.legend = shown.fileName + tag;
    if (run.shownResult >= 1 && run.shownResult <= run.index.resultCount())
        shown.legend = legendText(shown.fileName, run.index.blockOf(run.shownResult)) + tag;
    return shown;
}

}  // namespace kelvane
