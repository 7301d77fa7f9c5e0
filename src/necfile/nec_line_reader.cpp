#include "necfile/nec_line_reader.h"

namespace kelvane {

namespace {

// nec2c writes its banner on the sixth line.
constexpr int kBannerSearchLines = 16;

}  // namespace

NecLineReader::NecLineReader(const std::string& path, std::string operation, std::string shownName)
    : file_(path, std::move(operation), std::move(shownName)) {
    for (int i = 0; i < kBannerSearchLines && !file_.atEnd() && !nec2c_; ++i)
        nec2c_ = isNec2cBanner(file_.readLineView());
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
        translator_.translate(file_.readLine(), served_);  // stops the program past the end
        if (file_.atEnd()) translator_.finish(served_);
    }
    current_ = std::move(served_.front());
    served_.pop_front();
    return current_;
}

bool NecLineReader::readNec2cCurrentRow(CurrentRowFields& fields) {
    if (!nec2c_ || !translator_.readsCurrentRows() || !served_.empty() || file_.atEnd()) return false;
    const std::string_view line = file_.readLineView();
    if (splitCurrentRow(line, fields)) return true;
    translator_.translate(std::string(line), served_);
    if (file_.atEnd()) translator_.finish(served_);
    return false;
}

void NecLineReader::scanBufferedNec2cColumn(std::size_t field, unsigned width, TwoDecimalColumn& column) {
    if (!nec2c_ || !translator_.readsPatternRows() || !served_.empty()) return;
    const std::string_view rest = file_.buffered();
    if (rest.empty()) return;
    file_.skipBuffered(scanTwoDecimalColumn(rest.data(), rest.size(), field, width, column));
}

bool NecLineReader::readNec2cPatternRow(PatternRowFields& fields, std::size_t wanted) {
    if (!nec2c_ || !translator_.readsPatternRows() || !served_.empty() || file_.atEnd()) return false;
    const std::string_view line = file_.readLineView();
    static_assert(TextFileReader::kReadableAfterStart >= kMaskedRow);
    if (splitReadablePatternRow(line, fields, wanted)) return true;
    translator_.translate(std::string(line), served_);
    if (file_.atEnd()) translator_.finish(served_);
    return false;
}

}  // namespace kelvane
