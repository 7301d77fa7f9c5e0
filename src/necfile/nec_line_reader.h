#pragma once
// The lines of a NEC output file as the fixed-column readers expect them: a
// classic NEC-2 file's lines as they stand, a nec2c file's lines turned into
// the classic layout. Recognised by nec2c's (or nec2++'s) banner near the top
// of the file.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "files/text_file.h"
#include "necfile/masked_row_split.h"
#include "necfile/nec2c_rows.h"
#include "necfile/nec2c_translator.h"

namespace kelvane {

class NecLineReader {
public:
    // Opens `path` as TextFileReader does (stopping with "File non trovato"
    // when it cannot) and looks for the banner in the first lines.
    NecLineReader(const std::string& path, std::string operation, std::string shownName);

    // Reads a pattern table's rows from where patternRowsOffset said they
    // start, in the layout the file was found to have then.
    struct PatternRowsPlace {
        std::uint64_t offset = 0;
        bool nec2c = false;
    };
    NecLineReader(const std::string& path, std::string operation, std::string shownName, PatternRowsPlace rows);

    bool atEnd() const { return served_.empty() && file_.atEnd(); }
    // The next line; reading past the last one stops the program.
    const std::string& readLine();
    // The same line as a view, valid until the next read (no copy of a
    // classic file's line).
    std::string_view readLineView();

    bool isNec2c() const { return nec2c_; }
    // The engine the banner names ("NEC-2D", "nec2c", "nec2++", ...), empty
    // when the first lines hold none (and for reading that starts at a
    // table's rows).
    const std::string& engine() const { return engine_; }
    // The open file's status, as TextFileReader gives it.
    const struct stat& status() const { return file_.status(); }
    void setProgress(ReadProgress* progress) { file_.setProgress(progress); }

    // Where the rows of the pattern table whose heading was just read start,
    // when reading can begin there afresh; nothing when lines read ahead of
    // them are still waiting (a heading inside a block nec2c's translation
    // holds back, in a damaged file).
    std::optional<PatternRowsPlace> patternRowsPlace() const;

    // A nec2c pattern table's next row taken apart, without turning it into
    // classic columns first (the fast way through long tables): true with the
    // row's fields (the first `wanted` of them), valid until the next read.
    // False when the file is not a nec2c file, no table's rows are being
    // read, or the next line is no row; that line is then read by readLine
    // as always.
    bool readNec2cPatternRow(PatternRowFields& fields, std::size_t wanted = 12);

    // The same for a currents table's next row.
    bool readNec2cCurrentRow(CurrentRowFields& fields);
    // The same for the segmentation table's next row.
    bool readNec2cSegmentRow(SegmentRowFields& fields);

    // The same for every row that stands whole in the bytes read ahead,
    // handing each row's fields (the first `wanted`) to `take`, up to the
    // first line that is no row or does not stand whole there (which
    // readNec2cPatternRow then reads). Long tables are read so without
    // looking for each line's end on its own.
    template <typename Take>
    void takeBufferedNec2cPatternRows(Take take, std::size_t wanted);

    // The bytes read ahead, from the next line on, handed to `take` while a
    // nec2c pattern table's rows are read: it gives back how many of them it
    // took (whole lines, each a row), the first line it leaves being read
    // by readNec2cPatternRow as always.
    template <typename Take>
    void takeBufferedNec2cPatternLines(Take take) {
        takeBufferedPatternRows(take);
    }

private:
    // The next raw line taken apart by `split` where it stands, while
    // `readsRows` (the translator is reading a table's rows) and nothing
    // translated waits; a line it does not take is translated for readLine.
    template <typename Split>
    bool readNec2cRow(bool readsRows, Split split);
    // The bytes read ahead, from the next line on, handed to `take` (which
    // gives the number of them it took) while pattern rows are read raw.
    template <typename Take>
    void takeBufferedPatternRows(Take take);

    TextFileReader file_;
    std::deque<std::string> served_;  // translated lines not yet handed out
    std::string current_;
    Nec2cTranslator translator_;
    bool nec2c_ = false;
    std::string engine_;
};

template <typename Take>
void NecLineReader::takeBufferedPatternRows(Take take) {
    if (!nec2c_ || !translator_.readsPatternRows() || !served_.empty()) return;
    const std::string_view rest = file_.buffered();
    if (!rest.empty()) file_.skipBuffered(take(rest));
}

template <typename Take>
void NecLineReader::takeBufferedNec2cPatternRows(Take take, std::size_t wanted) {
    takeBufferedPatternRows([&](std::string_view rest) {
        const TakeRow call = [](void* context, const PatternRowFields& fields) { (*static_cast<Take*>(context))(fields); };
        return splitMaskedLines(rest.data(), rest.size(), wanted, call, &take);
    });
}

}  // namespace kelvane
