#include "necfile/nec_line_reader.h"

namespace kelvane {

namespace {

// nec2c writes its banner on the sixth line.
constexpr int kBannerSearchLines = 16;

}  // namespace

NecLineReader::NecLineReader(const std::string& path, std::string operation, std::string shownName)
    : file_(path, std::move(operation), std::move(shownName)) {
    for (int i = 0; i < kBannerSearchLines && !file_.atEnd() && !nec2c_; ++i) {
        lookahead_.push_back(file_.readLine());
        nec2c_ = isNec2cBanner(lookahead_.back());
    }
}

const std::string& NecLineReader::readLine() {
    if (!nec2c_) {
        if (lookahead_.empty()) return file_.readLine();
        current_ = std::move(lookahead_.front());
        lookahead_.pop_front();
        return current_;
    }
    while (served_.empty()) {
        if (lookahead_.empty()) {
            translator_.translate(file_.readLine(), served_);  // stops the program past the end
        } else {
            translator_.translate(lookahead_.front(), served_);
            lookahead_.pop_front();
        }
        if (lookahead_.empty() && file_.atEnd()) translator_.finish(served_);
    }
    current_ = std::move(served_.front());
    served_.pop_front();
    return current_;
}

bool NecLineReader::readNec2cPatternRow(PatternRowFields& fields) {
    if (!nec2c_ || !translator_.readsPatternRows() || !served_.empty() || !lookahead_.empty() || file_.atEnd())
        return false;
    const std::string& line = file_.readLine();
    if (splitPatternRow(line, fields)) return true;
    translator_.translate(line, served_);
    if (file_.atEnd()) translator_.finish(served_);
    return false;
}

}  // namespace kelvane
