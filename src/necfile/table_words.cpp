#include "necfile/table_words.h"

#include "console/program_stop.h"
#include "necfile/current_rows.h"
#include "necfile/execution_starts.h"
#include "necfile/fixed_columns.h"
#include "necfile/nec_landmarks.h"
#include "necfile/nec_line_reader.h"
#include "necfile/pattern_row_reading.h"
#include "necfile/wire_rows.h"

namespace kelvane {

namespace {

// A classic field's characters without the blanks around them.
std::string classicWord(std::string_view line, ClassicField field) {
    return trimmedColumns(line, field.first, field.last);
}

template <std::size_t N>
std::array<std::string, N> classicWords(std::string_view line, const std::array<ClassicField, N>& fields) {
    std::array<std::string, N> words;
    for (std::size_t i = 0; i < N; ++i) words[i] = classicWord(line, fields[i]);
    return words;
}

template <std::size_t N>
std::array<std::string, N> copied(const std::array<std::string_view, N>& fields) {
    std::array<std::string, N> words;
    for (std::size_t i = 0; i < N; ++i) words[i] = std::string(fields[i]);
    return words;
}

void skipLines(NecLineReader& file, int count) {
    for (int i = 0; i < count; ++i) file.readLine();
}

enum SegmentField { kSegNumber = 0, kSegX = 1, kSegY = 2, kSegZ = 3, kSegLength = 4, kSegTag = 11 };
enum CurrentField { kReal = 6, kImaginary = 7, kMagnitude = 8, kPhase = 9 };

// The segmentation table's rows, up to the empty line that ends it.
std::vector<CurrentWords> readSegments(NecLineReader& file) {
    skipLines(file, kLinesAfterSegmentationHeading);
    std::vector<CurrentWords> rows;
    for (;;) {
        std::array<std::string, 12> words;
        SegmentRowFields fields;
        if (file.readNec2cSegmentRow(fields)) {
            words = copied(fields);
        } else {
            const std::string& line = file.readLine();
            if (line.empty()) break;
            if (!isSegmentationRow(line)) continue;  // as the wire view leaves it out
            words = classicWords(line, kClassicSegmentFields);
        }
        CurrentWords& row = rows.emplace_back();
        row.segment = words[kSegNumber], row.tag = words[kSegTag];
        row.x = words[kSegX], row.y = words[kSegY], row.z = words[kSegZ], row.length = words[kSegLength];
    }
    return rows;
}

// A currents table's rows, each given to the segment it names; a segment
// the table leaves out (a PT card asking for some only) keeps empty words.
void readCurrents(NecLineReader& file, std::vector<CurrentWords>& rows) {
    skipLines(file, kLinesAfterCurrentsHeading);
    readCurrentRows(file, [&](std::size_t segment, const CurrentRowFields* fields, std::string_view line) {
        if (segment < 1 || segment > rows.size()) return;
        const std::array<std::string, 10> words =
            fields != nullptr ? copied(*fields) : classicWords(line, kClassicCurrentFields);
        CurrentWords& row = rows[segment - 1];
        row.real = words[kReal], row.imaginary = words[kImaginary];
        row.magnitude = words[kMagnitude], row.phase = words[kPhase];
    });
}

// A pattern table's rows, from the line after its heading to the line that
// ends it: the rows the table is read as (readRows), no others. A line of
// no row's shape, or a row without both angles, is left out there too.
std::vector<PatternWords> readPatternRows(NecLineReader& file) {
    std::vector<PatternWords> rows;
    PatternRowFields fields;
    const auto keep = [&rows](PatternWords words) {
        if (hasPatternAngle(words[0]) && hasPatternAngle(words[1])) rows.push_back(std::move(words));
    };
    for (;;) {
        if (file.readNec2cPatternRow(fields)) {
            keep(copied(fields));
            continue;
        }
        if (file.atEnd()) break;
        const std::string_view line = file.readLineView();
        if (endsPattern(line)) break;
        if (file.isNec2c() && splitPatternRowWithNonNumbers(line, fields)) keep(copied(fields));
        else if (isClassicPatternRow(line)) keep(classicWords(line, kClassicPatternFields));
    }
    return rows;
}

// Walks the file's lines as the index did, counting executions (its
// blocks), up to block `block`'s landmark that `found` takes (true once it
// has read it).
template <typename Found>
bool walkToBlock(NecLineReader& file, std::size_t block, Found found) {
    std::size_t blocks = 0;
    bool inBlocks = false;
    ExecutionStarts executions;
    while (!file.atEnd()) {
        const std::string& line = file.readLine();
        const ExecutionStart start = executions.see(line);
        if (start != ExecutionStart::None) {
            if (inBlocks) ++blocks;
            inBlocks = true;
            if (blocks > block) return false;
            if (start == ExecutionStart::Frequency) continue;
        }
        if (found(line, inBlocks && blocks == block)) return true;
    }
    return false;
}

}  // namespace

std::optional<std::vector<CurrentWords>> readCurrentWords(const NecIndex& index, int number,
                                                          const std::string& shownName) {
    NecLineReader file(index.file.path, kWordsOperation, shownName);
    std::optional<std::vector<CurrentWords>> rows;
    bool excitation = false;
    const bool read = walkToBlock(file, index.results[std::size_t(number - 1)].block,
                                  [&](const std::string& line, bool inBlock) {
                                      if (!rows && isSegmentationHeading(line)) {
                                          rows = readSegments(file);
                                      } else if (rows && isExcitationCard(line)) {
                                          excitation = true;
                                      } else if (inBlock && excitation && isCurrentsHeading(line)) {
                                          readCurrents(file, *rows);
                                          return true;
                                      }
                                      return false;
                                  });
    if (!read) return std::nullopt;
    return rows;
}

std::optional<PatternTableWords> readPatternWords(const NecIndex& index, int number, const std::string& shownName) {
    const ResultPlace& place = index.results[std::size_t(number - 1)];
    if (place.pattern < 0) return std::nullopt;
    NecLineReader file(index.file.path, kWordsOperation, shownName);
    PatternTableWords table;
    table.axisGains = index.blocks[place.block].patterns[std::size_t(place.pattern)].axisGains;
    int headings = 0;
    const bool read = walkToBlock(file, place.block, [&](const std::string& line, bool inBlock) {
        if (!inBlock || !isPatternHeading(line)) return false;
        if (headings++ < place.pattern) return false;
        table.rows = readPatternRows(file);
        return true;
    });
    if (!read) return std::nullopt;
    return table;
}

}  // namespace kelvane
