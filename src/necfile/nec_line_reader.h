#pragma once
// The lines of a NEC output file as the fixed-column readers expect them: a
// classic NEC-2 file's lines as they stand, a nec2c file's lines turned into
// the classic layout. Recognised by nec2c's banner near the top of the file.
#include <deque>
#include <string>

#include "files/text_file.h"
#include "necfile/nec2c_rows.h"
#include "necfile/nec2c_translator.h"

namespace kelvane {

class NecLineReader {
public:
    // Opens `path` as TextFileReader does (stopping with "File non trovato"
    // when it cannot) and looks for the banner in the first lines.
    NecLineReader(const std::string& path, std::string operation, std::string shownName);

    bool atEnd() const { return served_.empty() && lookahead_.empty() && file_.atEnd(); }
    // The next line; reading past the last one stops the program.
    const std::string& readLine();

    bool isNec2c() const { return nec2c_; }

    // A nec2c pattern table's next row taken apart, without turning it into
    // classic columns first (the fast way through long tables): true with the
    // row's fields, valid until the next read. False when the file is not a
    // nec2c file, no table's rows are being read, or the next line is no row;
    // that line is then read by readLine as always.
    bool readNec2cPatternRow(PatternRowFields& fields);

private:
    TextFileReader file_;
    std::deque<std::string> lookahead_;  // raw lines read while looking for the banner
    std::deque<std::string> served_;     // translated lines not yet handed out
    std::string current_;
    Nec2cTranslator translator_;
    bool nec2c_ = false;
};

}  // namespace kelvane
