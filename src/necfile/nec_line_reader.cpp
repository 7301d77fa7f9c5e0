#include "necfile/nec_line_reader.h"

#include "necfile/nec_landmarks.h"

namespace kelvane {

namespace {

// nec2c and nec2++ write their banner on the sixth line, the classic engine on the seventh.
constexpr int kBannerSearchLines = 16;

}  // namespace

NecLineReader::NecLineReader(const std::string& path, std::string operation, std::string shownName)
    : file_(path, std::move(operation), std::move(shownName)) {
    for (int i = 0; i < kBannerSearchLines && !file_.atEnd() && engine_.empty(); ++i) {
        const std::string_view line = file_.readLineView();
        nec2c_ = isNec2cBanner(line);
        engine_ = std::string(bannerEngine(line));
    }
    file_.seek(0);
}

NecLineReader::NecLineReader(const std::string& path, std::string operation, std::string shownName,
                             PatternRowsPlace rows)
    : file_(path, std::move(operation), std::move(shownName)), nec2c_(rows.nec2c) {
    file_.seek(rows.offset);
    if (nec2c_) translator_.resumePatternRows();
}

std::optional<NecLineReader::PatternRowsPlace> NecLineReader::patternRowsPlace() const {
    if (!served_.empty() || (nec2c_ && !translator_.readsPatternRows())) return std::nullopt;
    return PatternRowsPlace{file_.offset(), nec2c_};
}

std::string_view NecLineReader::readLineView() {
    if (!nec2c_) return file_.readLineView();
    return readLine();
}

const std::string& NecLineReader::readLine() {
    if (!nec2c_) return file_.readLine();
    while (served_.empty()) {
        const std::string_view line = file_.readLineView();  // stops the program past the end
        const bool asItStands = translator_.translateOrKeep(line, served_);
        if (asItStands) current_.assign(line);  // before the file is read on
        if (file_.atEnd()) translator_.finish(served_);
        if (asItStands) return current_;  // the line comes before anything finishing adds
    }
    current_ = std::move(served_.front());
    served_.pop_front();
    return current_;
}

template <typename Split>
bool NecLineReader::readNec2cRow(bool readsRows, Split split) {
    if (!nec2c_ || !readsRows || !served_.empty() || file_.atEnd()) return false;
    const std::string_view line = file_.readLineView();
    if (split(line)) return true;
    translator_.translate(line, served_);
    if (file_.atEnd()) translator_.finish(served_);
    return false;
}

bool NecLineReader::readNec2cPatternRow(PatternRowFields& fields, std::size_t wanted) {
    static_assert(TextFileReader::kReadableAfterStart >= kMaskedRow);
    return readNec2cRow(translator_.readsPatternRows(),
                        [&](std::string_view line) {
                            return splitReadablePatternRow(line, fields, wanted) ||
                                   splitPatternRowWithNonNumbers(line, fields);
                        });
}

bool NecLineReader::readNec2cCurrentRow(CurrentRowFields& fields) {
    return readNec2cRow(translator_.readsCurrentRows(),
                        [&](std::string_view line) { return splitCurrentRow(line, fields); });
}

bool NecLineReader::readNec2cSegmentRow(SegmentRowFields& fields) {
    return readNec2cRow(translator_.readsSegmentRows(),
                        [&](std::string_view line) { return splitSegmentRow(line, fields); });
}

}  // namespace kelvane
