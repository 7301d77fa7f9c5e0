#include "necfile/nec_index_reader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "console/program_stop.h"
#include "console/rounding.h"
#include "console/typed_answers.h"
#include "records/stop_message_line.h"
#include "files/file_lookup.h"
#include "necfile/fixed_columns.h"
#include "necfile/nec_line_reader.h"
#include "necfile/number_field.h"
#include "necfile/overflow_stop.h"

namespace kelvane {

namespace {

constexpr const char* kOperation = "loadPatternFile";
constexpr const char* kOutOfMemory = "Memoria esaurita";
constexpr int kShortestTable = 3000;
constexpr int kLinesAfterInputHeading = 3;
constexpr int kLinesAfterSegmentationHeading = 8;
constexpr int kLinesAfterCurrentsHeading = 6;

bool isFrequencyLine(const std::string& line) { return columnView(line, 37, 45) == "FREQUENCY"; }

bool isInputParameterHeading(const std::string& line) {
    return columnView(line, 49, 68) == "ANTENNA INPUT PARAME";
}

bool isPatternHeading(const std::string& line) {
    return columnView(line, 1, 9).find("DEGREES") != std::string_view::npos;
}

bool isSegmentationHeading(const std::string& line) {
    return columnView(line, 34, 67) == "- - - - SEGMENTATION DATA - - - -";
}

bool isExcitationCard(const std::string& line) { return columnView(line, 27, 28) == "EX"; }

bool isCurrentsHeading(const std::string& line) {
    return columnView(line, 30, 62) == "- - - CURRENTS AND LOCATION - - -";
}

// A pattern table ends at an empty line; after a file's last table both
// engines go straight on with the echo of the next data card.
bool endsPattern(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos || line.compare(first, 15, "***** DATA CARD") == 0;
}

float fieldValue(const std::string& line, ClassicField field) {
    return toStored(numberField(columnView(line, field.first, field.last)));
}

// A nec2c field as a classic column `width` characters wide would hold it.
double fittedField(std::string_view word, int width) {
    if (static_cast<int>(word.size()) <= width) return numberField(word);
    return numberField(fittedNumber(word, width));
}

double nec2cField(const PatternRowFields& fields, std::size_t index) {
    return fittedField(fields[index], kClassicPatternFields[index].width());
}

// A gain that only the other fields' peak gains take part in: a field that
// holds no usable number takes no part, and never stops the program.
template <typename Read>
double optionalValue(Read read) {
    try {
        const double value = read();
        return std::fabs(value) <= double(FLT_MAX) ? value : NAN;
    } catch (const ProgramStop&) {
        return NAN;
    }
}

// The E(phi) gain of a row whose gains are major/minor-axis ones: the total
// gain less the share of E(phi) in the field's power.
double phiGainFromShare(double totalGain, double eTheta, double ePhi) {
    const double power = eTheta * eTheta + ePhi * ePhi;
    if (!(power > 0) || !(ePhi > 0)) return NAN;
    return totalGain + 10 * std::log10(ePhi * ePhi / power);
}

void raiseTo(float& peak, double gain) {
    if (std::fabs(gain) <= double(FLT_MAX) && static_cast<float>(gain) > peak) peak = static_cast<float>(gain);
}

// The column names above the units line say MAJOR and MINOR where the gains
// are those of the polarisation ellipse's axes (both engines write them so).
bool namesAxisGains(const std::string& line) { return line.find("MAJOR") != std::string::npos; }

enum Nec2cField {
    kTheta = 0, kPhi = 1, kVerticalGain = 2, kHorizontalGain = 3, kTotalGain = 4, kThetaField = 8, kPhiField = 10
};

// Reads the rows of the pattern table whose heading was just read, up to the
// line that ends it, handing each to `rows`: nec2c's rows that stand whole
// in the bytes read ahead as `rows` takes them from there, the others taken
// apart one by one, any other line (and every line of a classic file) in
// its classic columns. Each gives back the row's TOTAL gain (NaN where it is
// no number, or `rows` keeps it itself). False when the file ends inside the
// table.
template <typename Rows>
bool readRows(NecLineReader& file, Rows& rows, StoredPattern& pattern) {
    const auto counted = [&pattern](double total) {
        ++pattern.rowCount;
        if (std::isfinite(total) && (!pattern.hasTotalGain || total > pattern.peakTotalGain)) {
            pattern.peakTotalGain = total;
            pattern.hasTotalGain = true;
        }
    };
    PatternRowFields fields;
    for (;;) {
        rows.takeBuffered(file, pattern, counted);
        if (!file.readNec2cPatternRow(fields, Rows::kFieldsRead)) break;
        counted(rows.nec2cRow(fields));
    }
    while (!file.atEnd()) {
        const std::string_view line = file.readLineView();
        if (endsPattern(line)) return true;
        counted(rows.classicRow(line));
    }
    return false;
}

// Of each row, only the TOTAL gain: what the index keeps of a table whose
// rows are read again when they are shown. Gains written with two decimals
// are compared by their order, and only the largest converted; any other
// comes back.
class TotalGainOnly {
public:
    static constexpr std::size_t kFieldsRead = kTotalGain + 1;
    // The classic column's width: a wider gain is fitted into it first.
    static unsigned width() { return static_cast<unsigned>(kClassicPatternFields[kTotalGain].width()); }

    // The rows whose gain has two decimals, scanned without being taken apart.
    template <typename Counted>
    void takeBuffered(NecLineReader& file, StoredPattern& pattern, Counted) {
        TwoDecimalColumn column;
        file.scanBufferedNec2cColumn(kTotalGain, width(), column);
        pattern.rowCount += column.rows;
        if (column.rows > 0) keep(column.largest);
    }

    double nec2cRow(const PatternRowFields& fields) {
        // The row from its first word: the gain stands nine characters into it or more.
        const std::string_view word = fields[kTotalGain];
        const std::string_view row(fields[0].data(), static_cast<std::size_t>(word.data() + word.size() - fields[0].data()));
        if (word.size() <= width() && ordered(row, word)) return NAN;
        return optionalValue([&] { return nec2cField(fields, kTotalGain); });
    }
    double classicRow(std::string_view line) {
        const std::string_view field = columnView(line, 37, 44);
        if (ordered(line, field)) return NAN;
        return optionalValue([&] { return numberField(field); });
    }

    // The largest of those compared by their order, into the table's peak.
    void addTo(StoredPattern& pattern) const {
        if (!any_) return;
        const double largest = twoDecimalValue(most_);
        if (!pattern.hasTotalGain || largest > pattern.peakTotalGain) {
            pattern.peakTotalGain = largest;
            pattern.hasTotalGain = true;
        }
    }

private:
    bool ordered(std::string_view line, std::string_view field) {
        std::int64_t order = 0;
        if (!twoDecimalOrder(line, field, order)) return false;
        keep(order);
        return true;
    }
    void keep(std::int64_t order) {
        if (!any_ || order > most_) most_ = order;
        any_ = true;
    }

    std::int64_t most_ = 0;
    bool any_ = false;
};

// Every row whole, with the peak gains of each field.
class WholeRows {
public:
    static constexpr std::size_t kFieldsRead = std::tuple_size_v<PatternRowFields>;

    template <typename Counted>
    void takeBuffered(NecLineReader& file, StoredPattern&, Counted counted) {
        file.takeBufferedNec2cPatternRows([&](const PatternRowFields& row) { counted(nec2cRow(row)); }, kFieldsRead);
    }
    WholeRows(PatternRows& out, bool logTrace, bool axisGains, std::function<void()> onRow)
        : out_(out), logTrace_(logTrace), axisGains_(axisGains), onRow_(std::move(onRow)) {}

    double nec2cRow(const PatternRowFields& fields) {
        const auto field = [&](std::size_t index) { return [&fields, index] { return nec2cField(fields, index); }; };
        return addRow(nec2cField(fields, kTheta), nec2cField(fields, kPhi), nec2cField(fields, kVerticalGain),
                      logTrace_ ? 0.0 : nec2cField(fields, kThetaField), nec2cField(fields, kPhiField),
                      otherGains(field(kHorizontalGain), field(kTotalGain), field(kThetaField), field(kPhiField)));
    }

    double classicRow(std::string_view line) {
        const double vertical = logTrace_ ? 0.0 : numberField(columnView(line, 75, 89));
        const double horizontal = numberField(columnView(line, 100, 113));
        const double gain = numberField(columnView(line, 18, 28));
        const auto field = [line](int first, int last) {
            return [line, first, last] { return numberField(columnView(line, first, last)); };
        };
        return addRow(numberField(columnView(line, 1, 9)), numberField(columnView(line, 10, 17)), gain, vertical,
                      horizontal, otherGains(field(29, 36), field(37, 44), field(75, 89), field(100, 113)));
    }

private:
    // The E(phi) and total peak gains of the table, raised by one row's; the
    // row's TOTAL gain comes back (NaN where it is no number).
    template <typename Read>
    double otherGains(Read horizontalGain, Read totalGain, Read eTheta, Read ePhi) {
        const double total = optionalValue(totalGain);
        const double phiGain = axisGains_ ? phiGainFromShare(total, optionalValue(eTheta), optionalValue(ePhi))
                                          : optionalValue(horizontalGain);
        raiseTo(out_.peakGainPhi, phiGain);
        raiseTo(out_.peakGainTotal, total);
        return total;
    }

    double addRow(double angle, double secondAngle, double gain, double vertical, double horizontal, double total) {
        onRow_();
        PatternRow row;
        // Stored as the plot's reader has always stored them.
        row.vertical = toStored(vertical);
        row.horizontal = toStored(horizontal);
        const float storedGain = toStored(gain);
        if (storedGain > out_.peakGain) out_.peakGain = storedGain;
        row.angle = toStored(angle);
        row.secondAngle = toStored(secondAngle);
        out_.rows.push_back(row);
        return total;
    }

    PatternRows& out_;
    bool logTrace_;
    bool axisGains_;
    std::function<void()> onRow_;
};

IndexedFile indexedFile(const std::string& path, const NecLineReader& file, bool logTrace) {
    const struct stat& status = file.status();
    IndexedFile indexed;
    indexed.path = path;
    indexed.nec2c = file.isNec2c();
    indexed.logTrace = logTrace;
    indexed.device = static_cast<std::uint64_t>(status.st_dev);
    indexed.inode = static_cast<std::uint64_t>(status.st_ino);
    indexed.size = static_cast<std::uint64_t>(status.st_size);
    indexed.modifiedNs = std::int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec;
    return indexed;
}

class IndexReader {
public:
    IndexReader(AppState& state, const std::string& traceSelect, std::size_t mostBytes, int wholeResult)
        : found_(state),
          path_(locateFile({state.typedFileName, state.fileName})),
          file_(path_, kOperation, state.fileName),
          shownName_(state.fileName),
          logTrace_(traceSelect == "log"),
          mostBytes_(mostBytes),
          wholeResult_(wholeResult) {}

    NecIndex read() {
        // What the first frequency block lacks, should the reading stop.
        const auto lacking = [this] {
            if (index_.blocks.empty()) return StopCause::NoFrequency;
            if (!index_.blocks.front().hasImpedance) return StopCause::NoImpedance;
            if (index_.blocks.front().patterns.empty()) return StopCause::NoPatternTable;
            return StopCause::Unknown;
        };
        try {
            readAll();
        } catch (const ProgramStop& stop) {
            keepFoundTexts();
            throw stop.withCause(lacking());
        }
        // Without a first frequency block and its impedance there is nothing
        // to show; the stop says which is missing.
        if (index_.blocks.empty() || !index_.blocks.front().hasImpedance) {
            keepFoundTexts();
            throw ProgramStop(kInputPastEnd, kOperation, shownName_).withCause(lacking());
        }
        index_.file = indexedFile(path_, file_, logTrace_);
        index_.hasWires = segmentsRead_ && excitationSeen_;
        for (std::size_t b = 0; b < index_.blocks.size(); ++b) {
            const int patterns = static_cast<int>(index_.blocks[b].patterns.size());
            if (patterns == 0) index_.results.push_back({b, -1});
            for (int p = 0; p < patterns; ++p) index_.results.push_back({b, p});
        }
        return std::move(index_);
    }

private:
    // The texts found of the first block, kept in the state when the
    // reading stops.
    void keepFoundTexts() {
        if (index_.blocks.empty()) return;
        const FrequencyBlock& first = index_.blocks.front();
        found_.frequencyText = first.frequencyText;
        found_.frequencyText2 = first.frequencyText2;
        found_.impedanceRe = first.impedanceRe;
        found_.impedanceIm = first.impedanceIm;
    }

    void readAll() {
        while (!file_.atEnd()) {
            const std::string& line = file_.readLine();
            if (isFrequencyLine(line)) {
                startBlock(line);
            } else if (!segmentsRead_ && isSegmentationHeading(line)) {
                readSegmentation();
            } else if (segmentsRead_ && isExcitationCard(line)) {
                excitationSeen_ = true;
            } else if (block() && !block()->hasImpedance && isInputParameterHeading(line)) {
                readImpedance();
            } else if (block() && excitationSeen_ && block()->currents.empty() && isCurrentsHeading(line)) {
                readCurrents();
            } else if (block() && isPatternHeading(line)) {
                readPattern();
            }
            // Only the line right before a pattern heading says how its gains are meant.
            lastNamedAxisGains_ = namesAxisGains(line);
        }
    }

    FrequencyBlock* block() { return index_.blocks.empty() ? nullptr : &index_.blocks.back(); }

    // The first block's lines must be there, as the plot cannot do without
    // them; a later block cut short by the file's end is kept as it is.
    bool mustRead() const { return index_.blocks.size() <= 1; }

    bool skip(int count) {
        for (int i = 0; i < count; ++i) {
            if (file_.atEnd() && !mustRead()) return false;
            file_.readLine();
        }
        return true;
    }

    void keep(std::size_t bytes) {
        kept_ += bytes;
        if (kept_ > mostBytes_)
            throw ProgramStop(kOutOfMemory, kOperation, shownName_,
                              "the file's tables need more than " + std::to_string(mostBytes_ >> 20) +
                                  " MB of memory");
    }

    void startBlock(const std::string& line) {
        if (!index_.blocks.empty())
            resultsOfEndedBlocks_ += std::max(1, static_cast<int>(index_.blocks.back().patterns.size()));
        FrequencyBlock& added = index_.blocks.emplace_back();
        added.frequencyText = columns(line, 37, 64);
        if (file_.atEnd() && !mustRead()) return;
        added.frequencyText2 = columns(file_.readLine(), 37, 68);
    }

    void readImpedance() {
        if (!skip(kLinesAfterInputHeading) || (file_.atEnd() && !mustRead())) return;
        const std::string& line = file_.readLine();
        FrequencyBlock& current = *block();
        // The real part's field starts one column earlier than its digits; a
        // negative resistance keeps its sign there.
        current.impedanceRe = columns(line, 61, 61) == "-" ? columns(line, 61, 72) : columns(line, 62, 72);
        current.impedanceIm = columns(line, 73, 84);
        current.hasImpedance = true;
    }

    // The table's rows are kept as lines: only the wire view reads them.
    void readSegmentation() {
        segmentsRead_ = true;
        for (int i = 0; i < kLinesAfterSegmentationHeading; ++i) {
            if (file_.atEnd()) return;
            file_.readLine();
        }
        while (!file_.atEnd()) {
            const std::string& line = file_.readLine();
            if (line.empty()) break;
            keep(line.size());
            index_.segmentationRows.push_back(line);
        }
    }

    // Currents belong to the segments by row order alone; a table that cannot
    // be read whole is not kept, and the wire view then reads the file itself
    // (and says what is wrong with it).
    void readCurrents() {
        if (!skip(kLinesAfterCurrentsHeading)) return;
        std::vector<SegmentCurrent> currents;
        bool whole = true;
        for (std::size_t i = 0; i < index_.segmentationRows.size(); ++i) {
            if (file_.atEnd()) {
                whole = false;
                break;
            }
            // nec2c's rows taken apart where they stand, as the pattern's.
            try {
                CurrentRowFields fields;
                if (file_.readNec2cCurrentRow(fields)) {
                    enum { kMagnitude = 8, kPhase = 9 };
                    currents.push_back({toStored(fittedField(fields[kMagnitude], kClassicCurrentMagnitude.width())),
                                        toStored(fittedField(fields[kPhase], kClassicCurrentPhase.width()))});
                } else {
                    const std::string& line = file_.readLine();
                    currents.push_back({fieldValue(line, kClassicCurrentMagnitude), fieldValue(line, kClassicCurrentPhase)});
                }
            } catch (const ProgramStop&) {
                whole = false;
            }
        }
        if (!whole) return;
        keep(currents.size() * sizeof(SegmentCurrent));
        block()->currents = std::move(currents);
    }

    // The table's rows are read through once for their count and TOTAL
    // gains; the rest is read when its result is shown, from where they
    // start. They are kept now for the result about to be shown, and where
    // reading could not start there afresh.
    void readPattern() {
        StoredPattern& pattern = block()->patterns.emplace_back();
        pattern.axisGains = lastNamedAxisGains_;
        keep(sizeof(StoredPattern));
        const int result = resultsOfEndedBlocks_ + static_cast<int>(block()->patterns.size());
        bool ended = false;
        const auto place = file_.patternRowsPlace();
        if (place && result != wholeResult_) {
            pattern.rowsOffset = place->offset;
            TotalGainOnly totals;
            ended = readRows(file_, totals, pattern);
            totals.addTo(pattern);
            keepRoomFor(pattern.rowCount);
        } else {
            if (place) pattern.rowsOffset = place->offset;
            PatternRows& rows = pattern.kept.emplace();
            WholeRows whole(rows, logTrace_, pattern.axisGains, [this] { keep(sizeof(PatternRow)); });
            ended = readRows(file_, whole, pattern);
        }
        // A file that ends inside a table was cut off (a full disk, a copy
        // still being written): it is shown, and said to be incomplete.
        if (!ended) {
            const std::string& name = found_.typedFileName.empty() ? found_.fileName : found_.typedFileName;
            found_.messageLine = name + " is incomplete: its pattern table is cut off by the end of the file";
            found_.warnings.push_back(found_.messageLine);
        }
    }

    // The rows of one table are held in memory while it is shown.
    void keepRoomFor(std::size_t rows) {
        const std::size_t kept = kept_;
        keep(rows * sizeof(PatternRow));
        kept_ = kept;
    }

    AppState& found_;
    std::string path_;
    NecLineReader file_;
    std::string shownName_;
    bool logTrace_;
    std::size_t mostBytes_;
    int wholeResult_;              // the result whose rows are read with the index
    int resultsOfEndedBlocks_ = 0;  // the results of the blocks before the last
    std::size_t kept_ = 0;
    bool segmentsRead_ = false;
    bool excitationSeen_ = false;
    bool lastNamedAxisGains_ = false;
    NecIndex index_;
};

}  // namespace

NecIndex readNecIndex(AppState& state, const std::string& traceSelect, std::size_t mostBytes, int wholeResult) {
    return namingOverflowFile(kOperation, state.fileName,
                              [&] { return IndexReader(state, traceSelect, mostBytes, wholeResult).read(); });
}

PatternRows readResultRows(const NecIndex& index, int number, const std::string& shownName) {
    const StoredPattern* pattern = index.patternOf(number);
    if (pattern == nullptr) return {};
    if (pattern->kept) return *pattern->kept;
    return namingOverflowFile(kOperation, shownName, [&] {
        NecLineReader file(index.file.path, kOperation, shownName, {pattern->rowsOffset, index.file.nec2c});
        if (!indexedFile(index.file.path, file, index.file.logTrace).sameFileAs(index.file))
            throw IndexedFileChanged();
        PatternRows rows;
        rows.rows.reserve(pattern->rowCount);
        StoredPattern read;
        WholeRows whole(rows, index.file.logTrace, pattern->axisGains, [] {});
        readRows(file, whole, read);
        if (read.rowCount != pattern->rowCount) throw IndexedFileChanged();
        return rows;
    });
}

void showResult(const NecIndex& index, int number, AppState& state, PatternTable& table) {
    const FrequencyBlock& block = index.blockOf(number);
    state.frequencyText = block.frequencyText;
    state.frequencyText2 = block.frequencyText2;
    state.impedanceRe = block.impedanceRe;
    state.impedanceIm = block.impedanceIm;
    state.peakGain = -999.999f;  // the floor, should reading the rows stop

    const PatternRows pattern = readResultRows(index, number, state.fileName);
    const int rows = static_cast<int>(pattern.rows.size());
    const int last = std::max(kShortestTable, rows);
    table = PatternTable(last);
    for (int row = 1; row <= rows; ++row) {
        const PatternRow& stored = pattern.rows[std::size_t(row - 1)];
        table.at(PatternTable::kAngle, row) = stored.angle;
        table.at(PatternTable::kVertical, row) = stored.vertical;
        table.at(PatternTable::kHorizontal, row) = stored.horizontal;
        table.at(PatternTable::kSecondAngle, row) = stored.secondAngle;
    }
    state.tableSize = toStored(last);
    state.nextRow = toStored(double(rows) + 1);
    state.peakGain = pattern.peakGain;
    state.peakGainPhi = pattern.peakGainPhi;
    state.peakGainTotal = pattern.peakGainTotal;
    const StoredPattern* stored = index.patternOf(number);
    state.axisGains = stored && stored->axisGains;
    state.firstAngle = table.at(PatternTable::kAngle, 1);
}

NecIndex readIndexAndShow(AppState& state, const std::string& traceSelect, int likely,
                          const std::function<int(int)>& choose, int& shown, PatternTable& table) {
    // A file written while it is read (an engine still running) settles
    // within a few readings, or is said to end too soon.
    constexpr int kReadings = 8;
    for (int reading = 1;; ++reading) {
        NecIndex index = readNecIndex(state, traceSelect, kMostIndexBytes, likely);
        const int number = choose(index.resultCount());
        try {
            showResult(index, number, state, table);
            shown = number;
            return index;
        } catch (const IndexedFileChanged&) {
            if (reading == kReadings)
                throw ProgramStop(kInputPastEnd, kOperation, state.fileName, "the file kept changing while it was read");
        }
    }
}

ResultStep stepResult(const NecIndex& index, int& shown, int step, AppState& state, PatternTable& table) {
    const long long next = static_cast<long long>(shown) + step;
    if (next < 1 || next > index.resultCount()) return ResultStep::None;
    AppState stepped = state;
    PatternTable steppedTable;
    try {
        showResult(index, static_cast<int>(next), stepped, steppedTable);
    } catch (const IndexedFileChanged&) {
        shown = static_cast<int>(next);
        return ResultStep::FileChanged;
    } catch (const ProgramStop& stop) {
        // The result shown stays, and the line says why the other is not.
        state.messageLine = stopMessageLine(stop, state);
        return ResultStep::Refused;
    }
    state = std::move(stepped);
    table = std::move(steppedTable);
    shown = static_cast<int>(next);
    return ResultStep::Shown;
}

}  // namespace kelvane
