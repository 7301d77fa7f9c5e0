#include "shell/csv_exports.h"

#include "console/csv_cell.h"
#include "necfile/table_words.h"

namespace kelvane {

namespace {

void addLine(std::string& out, std::initializer_list<const std::string*> fields) {
    bool first = true;
    for (const std::string* field : fields) {
        if (!first) out += ',';
        out += csvCell(*field);
        first = false;
    }
    out += '\n';
}

}  // namespace

std::optional<std::string> currentsCsv(const RunRecords& run) {
    const auto rows = readCurrentWords(run.index, run.shownResult, run.state.fileName);
    if (!rows) return std::nullopt;
    std::string out = kCurrentsCsvHeader;
    for (const CurrentWords& r : *rows)
        addLine(out, {&r.tag, &r.segment, &r.x, &r.y, &r.z, &r.length, &r.real, &r.imaginary, &r.magnitude, &r.phase});
    return out;
}

std::optional<std::string> patternCsv(const RunRecords& run) {
    const auto table = readPatternWords(run.index, run.shownResult, run.state.fileName);
    if (!table) return std::nullopt;
    std::string out = kPatternCsvHeader;
    if (table->axisGains) {
        const std::string vertical = "vert_dbi,hor_dbi", axes = "major_dbi,minor_dbi";
        out.replace(out.find(vertical), vertical.size(), axes);
    }
    for (const PatternWords& row : table->rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) line += ',';
            line += csvCell(row[i]);
        }
        out += line + '\n';
    }
    return out;
}

}  // namespace kelvane
